#include "app/batch_run.h"

#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "text/code_pages.h"
#include "text/path_parts.h"

GradeResult runAndReport(const String* paths, WindowHandle owner) {
    CountedOutput report;
    std::string textName = utf8OfSystemText(fileNamePart(paths[0].text()).text());
    if (g_reportPath.length())
        report = oneTextReport(g_reportPath.text(), g_reportFormat, textName, listsVersion(g_level4Words, g_level6Words),
                               g_level6Words);
    if (g_wordsPath.length()) addWordsFile(report, g_wordsPath.text(), textName, g_level6Words);
    bool counted = g_reportPath.length() || g_wordsPath.length();
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(),
                                   paths[3].text(), paths[4].text(), g_level4Words, g_level6Words,
                                   counted ? &report : nullptr);
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformShowMessage(owner, text.text(), g_appTitle.text());
    return result;
}
