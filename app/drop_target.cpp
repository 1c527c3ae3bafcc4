#include "app/drop_target.h"

#include "app/many_texts.h"
#include "app/message_text.h"
#include "app/shell.h"
#include "app/string_table.h"
#include "app/word_lists.h"
#include "os/file_identity.h"
#include "text/path_parts.h"
#include "text/text_file.h"

const char kDropFolderName[] = "词汇报告";
const char kDropReportName[] = "报告.htm";
const char kDropFailuresName[] = "未完成的文本.txt";

namespace {

// Every failed text, where the box could name only the first: in a text
// beside the outputs, UTF-8 with a byte order mark for Notepad; never over one
// of the texts dropped (an earlier list, dropped again). Gives the line that
// the box ends with, empty when the list could not be written.
std::string listEveryFailure(const Shell& shell, const std::string& folder, const std::string& lines,
                             const std::vector<std::string>& texts) {
    std::string path = folder + kPathSeparator + kDropFailuresName;
    FileIdentity list;
    if (identifyPath(path.c_str(), list))
        for (const std::string& text : texts) {
            FileIdentity dropped;
            if (identifyPath(text.c_str(), dropped) && dropped == list) return std::string();
        }
    TextWriter file;
    if (!file.open(path.c_str())) return std::string();
    file.write("\xEF\xBB\xBF");
    file.write(lines.data(), lines.size());
    if (!file.close()) return std::string();
    return "\n" + tableText(shell, kDropFailuresListedText, {path});
}

}  // namespace

int runDropTarget(InstanceHandle instance, const std::vector<std::string>& texts) {
    // A drop is its own program: it keeps its title and lists here, and
    // touches none of the classic run's program-wide objects.
    String title = loadStringResource(kTitleText, instance);
    SortedStringList level4, level6;
    WordListFiles listFiles;
    const Shell shell = {instance, title.text(), level4, level6, listFiles};
    if (texts.empty()) {
        showReport(shell, tableText(shell, kDropUsageText));
        return 2;
    }
    // Moved away from its lists, the drop target says where it looked.
    String home = directoryPart(platformExecutablePath().text());
    if (!home.length() || !loadWordListsFrom(home, level4, level6, listFiles)) {
        std::string text = tableText(shell, kDropListsMissingText, {home.text() ? home.text() : ""});
        if (platformRunsInsideArchive()) text += "\n" + tableText(shell, kDropUnpackFirstText);
        platformShowFailure(nullptr, text.c_str(), shell.title);
        return 1;
    }
    // Explorer hands over full paths; a bare name lies in the current folder.
    String beside = directoryPart(texts[0].c_str());
    std::string folder = beside.text() ? std::string(beside.text()) + kPathSeparator : std::string();
    folder += kDropFolderName;
    std::string report = folder + kPathSeparator + kDropReportName;
    ManyTextsEnd end = gradeManyTexts(shell, texts, folder, 0, report, ReportFormat::kHtml);
    if (!end.everyFailure.empty()) end.account += listEveryFailure(shell, folder, end.everyFailure, texts);
    if (end.exitCode)
        platformShowFailure(nullptr, end.account.c_str(), shell.title);
    else
        platformShowMessage(nullptr, end.account.c_str(), shell.title);
    if (end.graded && end.reportWritten) platformOpenDocument(report.c_str());
    return end.exitCode;
}
