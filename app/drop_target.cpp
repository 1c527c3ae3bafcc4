#include "app/drop_target.h"

#include "app/many_texts.h"
#include "app/message_text.h"
#include "app/report_box.h"
#include "app/shell.h"
#include "app/string_table.h"
#include "app/word_lists.h"
#include "report/reader_level.h"
#include "os/file_identity.h"
#include "text/file_replacement.h"
#include "text/path_parts.h"
#include "text/text_file.h"

const char kDropFolderName[] = "词汇报告";
const char kDropReportName[] = "报告.htm";
const char kDropFailuresName[] = "未完成的文本.txt";

namespace {

// Every failed text, where the box could name only the first: in a text
// beside the outputs, UTF-8 with a byte order mark for Notepad, each by its
// full path; never over one of the texts dropped (an earlier list, dropped
// again). Gives the line that points to it, empty when the list could not be
// written.
std::string listEveryFailure(const Shell& shell, const std::string& folder, const std::vector<TextFailure>& failures,
                             const std::vector<std::string>& texts) {
    std::string path = folder + kPathSeparator + kDropFailuresName;
    FileIdentity list;
    if (identifyPath(path.c_str(), list))
        for (const std::string& text : texts) {
            FileIdentity dropped;
            if (identifyPath(text.c_str(), dropped) && dropped == list) return std::string();
        }
    std::string lines;
    for (const TextFailure& failure : failures) lines += failedTextLine(shell, failure.input, failure.reason);
    // Like the texts' files beside it: a link under its name is replaced,
    // never written through.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(path, PipeOrDevice::kRefuse) || !openPrepared(file, replacement)) return std::string();
    file.write("\xEF\xBB\xBF");
    file.write(lines.data(), lines.size());
    if (!file.close() || !replacement.putInPlace()) return std::string();
    return tableText(shell, kDropFailuresListedText, {path}) + "\n";
}

// The box at the end: the sum first, then (when the box cannot name every
// failed text) the pointer to the list of them all, what else went wrong,
// and the failed texts by their names, the texts' folders being the ones the
// user dropped them from, as many as the box can show.
std::string dropAccount(const Shell& shell, const ManyTextsEnd& end, const std::string& folder,
                        const std::vector<std::string>& texts) {
    if (end.sum.empty()) return end.account;  // the run did not start
    std::vector<std::string> lines;
    for (const TextFailure& failure : end.failures) {
        String name = fileNamePart(failure.input.c_str());
        lines.push_back(failedTextLine(shell, name.text() ? name.text() : "", failure.reason));
    }
    int rows = platformMessageLineLimit(), columns = platformMessageLineWidth();
    std::string head = end.sum + "\n";
    if (itemsThatFit(head + end.notes, lines, std::string(), rows, columns) == lines.size()) {
        std::string account = head + end.notes;
        for (const std::string& line : lines) account += line;
        return account.substr(0, account.size() - 1);
    }
    head += listEveryFailure(shell, folder, end.failures, texts);
    size_t shown = itemsThatFit(head + end.notes, lines, moreFailuresLine(shell, lines.size()), rows, columns);
    std::string account = head + end.notes;
    for (size_t i = 0; i < shown; ++i) account += lines[i];
    account += moreFailuresLine(shell, lines.size() - shown);
    return account.substr(0, account.size() - 1);
}

}  // namespace

ExitCode runDropTarget(InstanceHandle instance, const std::vector<std::string>& texts) {
    // A drop is its own program: it keeps its title and lists here, and
    // touches none of the classic run's program-wide objects.
    String title = loadStringResource(kTitleText, instance);
    SortedStringList level4, level6;
    WordListFiles listFiles;
    const Shell shell = {instance, title.text(), level4, level6, listFiles};
    if (texts.empty()) {
        showReport(shell, tableText(shell, kDropUsageText));
        return ExitCode::kRefused;
    }
    // Moved away from its lists, the drop target says where it looked.
    String home = directoryPart(platformExecutablePath().text());
    if (!home.length() || !loadWordListsFrom(home, level4, level6, listFiles)) {
        std::string text = tableText(shell, kDropListsMissingText, {home.text() ? home.text() : ""});
        if (platformRunsInsideArchive()) text += "\n" + tableText(shell, kDropUnpackFirstText);
        platformShowFailure(nullptr, text.c_str(), shell.title);
        return ExitCode::kInputFailed;
    }
    // Its report counts the rungs for the default reader, by the exam ladder
    // beside the lists; without it no report is made, and it says why.
    static Ladder ladder;
    std::string ladderPath;
    if (!loadLadderFrom(home, ladder, ladderPath)) {
        std::string text = ladderFaultText(ladder.fault(), ladderPath, ladder.faultLine());
        platformShowFailure(nullptr, text.c_str(), shell.title);
        return ExitCode::kInputFailed;
    }
    const ReportReader reader = {&ladder, kDefaultReader};
    const Shell reporting = {shell.instance, shell.title, shell.level4, shell.level6, shell.listFiles, &reader};
    // Explorer hands over full paths; a bare name lies in the current folder.
    String beside = directoryPart(texts[0].c_str());
    std::string folder = beside.text() ? std::string(beside.text()) + kPathSeparator : std::string();
    folder += kDropFolderName;
    std::string report = folder + kPathSeparator + kDropReportName;
    ManyTextsEnd end = gradeManyTexts(reporting, texts, folder, 0, report, ReportFormat::kHtml);
    std::string account = dropAccount(shell, end, folder, texts);
    if (end.exitCode)
        platformShowFailure(nullptr, account.c_str(), shell.title);
    else
        platformShowMessage(nullptr, account.c_str(), shell.title);
    if (end.graded && end.reportWritten) platformOpenDocument(report.c_str());
    return exitCodeOf(end.exitCode);
}
