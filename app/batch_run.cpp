#include "app/batch_run.h"

#include <string>
#include <vector>

#include "app/fill_in.h"
#include "app/message_text.h"
#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "os/code_pages.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/path_parts.h"
#include "text/text_file.h"

namespace {

std::string textOf(const String& value) { return value.text() ? value.text() : ""; }

// The report and the words file of the classic run go in place of earlier
// ones only once they are complete; neither may be the input, an output, a
// word list or the other one. A run with them grades only what is text.
GradeResult gradeWithCounted(const String* paths, const ClassicReports& reports, InputRule& rule) {
    // What is plainly no text is refused before anything is made for it.
    rule.kind = textKindOfFile(paths[0].text());
    if (isNoText(rule.kind)) return kGradeInputFailed;
    std::string reportPath = textOf(reports.reportPath), wordsPath = textOf(reports.wordsPath);
    std::vector<std::string> named;
    for (int k = 0; k < kPathSlots; ++k) named.push_back(textOf(paths[k]));
    GuardedFiles guarded(g_wordListFiles, named);
    if (!reportPath.empty() && guarded.holds(reportPath)) return kGradeOutputFailed;
    guarded.add(reportPath);
    if (!wordsPath.empty() && (guarded.holds(wordsPath) || wordsPath == reportPath)) return kGradeOutputFailed;

    FileReplacement reportFile, wordsFile;
    if (!reportPath.empty() && !reportFile.prepare(reportPath)) return kGradeOutputFailed;
    if (!wordsPath.empty() && !wordsFile.prepare(wordsPath)) return kGradeOutputFailed;
    CountedOutput counted;
    std::string textName = utf8OfSystemText(fileNamePart(paths[0].text()).text());
    if (!reportPath.empty())
        counted = oneTextReport(reportFile.path().c_str(), reports.reportFormat, textName,
                                listsVersion(g_level4Words, g_level6Words), g_level6Words, reports.reader);
    if (!wordsPath.empty()) {
        // The format is told by the words file's own name; the bytes go to the temporary one.
        addWordsFile(counted, wordsPath.c_str(), textName, g_level6Words, reports.reader);
        counted.wordsPath = wordsFile.path().c_str();
    }
    counted.made = !reportFile.direct();
    counted.wordsMade = !wordsFile.direct();
    rule.textOnly = true;
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(), paths[3].text(),
                                   paths[4].text(), g_level4Words, g_level6Words, g_wordListFiles, &counted,
                                   kHelpersOfMachine, &rule);
    if (result != kGradeDone) return result;
    if (!reportPath.empty() && !reportFile.putInPlace(true)) return kGradeWriteFailed;
    if (!wordsPath.empty() && !wordsFile.putInPlace(true)) return kGradeWriteFailed;
    return kGradeDone;
}

}  // namespace

GradeResult runAndReport(const String* paths, const ClassicReports& reports, WindowHandle owner) {
    // The classic run grades any file's bytes.
    InputRule rule;
    GradeResult result = reports.reportPath.length() || reports.wordsPath.length()
                             ? gradeWithCounted(paths, reports, rule)
                             : gradeText(paths[0].text(), paths[1].text(), paths[2].text(), paths[3].text(),
                                         paths[4].text(), g_level4Words, g_level6Words, g_wordListFiles);
    if (result == kGradeInputFailed && isNoText(rule.kind)) {
        String line = loadStringResource(kFailedTextLine, g_instance);
        String reason = loadStringResource(noTextEntry(rule.kind), g_instance);
        std::string text = fillIn(line.text(), {paths[0].text(), reason.text()});
        platformShowFailure(owner, text.c_str(), g_appTitle.text());
        return result;
    }
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    // The classic run shows its outcome and its failures alike with the
    // information icon, as it always has. With a report or the words asked
    // for, a failure shows the error icon, as every other mode's does.
    bool classic = !reports.reportPath.length() && !reports.wordsPath.length();
    if (result == kGradeDone || classic)
        platformShowMessage(owner, text.text(), g_appTitle.text());
    else
        platformShowFailure(owner, text.text(), g_appTitle.text());
    return result;
}
