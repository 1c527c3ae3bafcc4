#include "app/batch_run.h"

#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "text/code_pages.h"
#include "text/path_parts.h"

GradeResult runAndReport(const String* paths, WindowHandle owner) {
    CountedOutput report;
    if (g_reportPath.length())
        report = oneTextReport(g_reportPath.text(), g_reportFormat, utf8OfSystemText(fileNamePart(paths[0].text()).text()),
                               listsVersion(g_level4Words, g_level6Words));
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(),
                                   paths[3].text(), paths[4].text(), g_level4Words, g_level6Words,
                                   g_reportPath.length() ? &report : nullptr);
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformShowMessage(owner, text.text(), g_appTitle.text());
    return result;
}
