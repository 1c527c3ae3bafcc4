#include "app/batch_run.h"

#include <string>
#include <vector>

#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "text/code_pages.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/path_parts.h"

namespace {

// The report of the classic run goes in place of an earlier one only once it
// is complete; it must not be the input, an output or a word list.
GradeResult gradeWithReport(const String* paths) {
    std::string reportPath = g_reportPath.text();
    std::vector<std::string> named;
    for (int k = 0; k < kPathSlots; ++k) named.push_back(paths[k].text() ? paths[k].text() : "");
    if (GuardedFiles(named).holds(reportPath)) return kGradeOutputFailed;
    FileReplacement replacement;
    if (!replacement.prepare(reportPath)) return kGradeOutputFailed;
    CountedOutput report = oneTextReport(replacement.path().c_str(), g_reportFormat,
                                         utf8OfSystemText(fileNamePart(paths[0].text()).text()),
                                         listsVersion(g_level4Words, g_level6Words));
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(), paths[3].text(),
                                   paths[4].text(), g_level4Words, g_level6Words, &report);
    if (result == kGradeDone && !replacement.putInPlace(true)) result = kGradeWriteFailed;
    return result;
}

}  // namespace

GradeResult runAndReport(const String* paths, WindowHandle owner) {
    GradeResult result = g_reportPath.length()
                             ? gradeWithReport(paths)
                             : gradeText(paths[0].text(), paths[1].text(), paths[2].text(), paths[3].text(),
                                         paths[4].text(), g_level4Words, g_level6Words);
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformShowMessage(owner, text.text(), g_appTitle.text());
    return result;
}
