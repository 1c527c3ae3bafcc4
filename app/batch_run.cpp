#include "app/batch_run.h"

#include "app/fill_in.h"
#include "app/message_text.h"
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
    // The classic run grades any file's bytes; a run with a report grades
    // only what is text.
    InputRule rule;
    rule.textOnly = counted;
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(),
                                   paths[3].text(), paths[4].text(), g_level4Words, g_level6Words,
                                   counted ? &report : nullptr, kHelpersOfMachine, &rule);
    if (result == kGradeInputFailed && isNoText(rule.kind)) {
        String line = loadStringResource(kFailedTextLine, g_instance);
        String reason = loadStringResource(noTextEntry(rule.kind), g_instance);
        std::string text = fillIn(line.text(), {paths[0].text(), reason.text()});
        platformShowMessage(owner, text.c_str(), g_appTitle.text());
        return result;
    }
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformShowMessage(owner, text.text(), g_appTitle.text());
    return result;
}
