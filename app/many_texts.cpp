#include "app/many_texts.h"

#include <chrono>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/startup.h"
#include "app/string_table.h"
#include "report/json_report.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "report/summary_page.h"
#include "runner/many_texts_run.h"
#include "runner/output_names.h"
#include "text/file_replacement.h"
#include "text/folder_lock.h"
#include "text/guarded_files.h"
#include "text/file_system.h"
#include "text/path_parts.h"
#include "text/text_file.h"

namespace {

typedef std::chrono::steady_clock Clock;

// A short run shows no progress at all: the line would only flicker.
const std::chrono::milliseconds kQuietStart(1000);
const std::chrono::milliseconds kProgressEvery(200);

unsigned reasonEntry(const TextOutcome& outcome) {
    if (outcome.outputIsInput) return kOutputIsInputText;
    if (outcome.outputIsWordList) return kOutputIsWordListText;
    if (outcome.result == kGradeInputFailed) return kInputFailedText;
    if (outcome.result == kGradeWriteFailed) return kWriteFailedText;
    return kOutputFailedText;
}

void waitShowingProgress(ManyTextsRun& run) {
    Clock::time_point started = Clock::now();
    bool terminal = platformProgressTerminal();
    bool shown = false;
    while (!run.waitFor(kProgressEvery)) {
        std::chrono::duration<double> elapsed = Clock::now() - started;
        if (!terminal || elapsed < kQuietStart) continue;
        platformShowProgress(progressLine(run.progress(), elapsed.count()).c_str());
        shown = true;
    }
    if (shown) platformShowProgress(nullptr);
}

// The address of a text's page as the summary page links it: its name beside
// the summary when both are in one folder, its full path otherwise. Bytes
// that an address cannot hold as they are go in %-escapes of their UTF-8.
std::string pageLink(const std::string& report, const std::string& folder, const std::string& name) {
    String reportFolder = directoryPart(report.c_str());
    std::string page = name + ".htm";
    std::string address;
    if (sameFolder(reportFolder.text() ? reportFolder.text() : "", folder.c_str())) {
        address = pathInUtf8(page);
    } else {
        std::string full = pathInUtf8(fullPath(folder.c_str()));
        for (char& c : full)
            if (c == '\\') c = '/';
        if (!full.empty() && full[0] != '/') full.insert(0, "/");
        address = "file://" + full + "/" + pathInUtf8(page);
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string link;
    for (char c : address) {
        unsigned char b = static_cast<unsigned char>(c);
        bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                     std::string("-._~/:").find(c) != std::string::npos;
        if (plain) {
            link += c;
        } else {
            link += '%';
            link += kHex[b >> 4];
            link += kHex[b & 15];
        }
    }
    return link;
}

bool isJsonName(const std::string& report) { return reportFormatOf(report.c_str()) == ReportFormat::kJson; }

// The JSON report streamed text by text from the entries the workers kept.
bool writeJsonReport(TextWriter& file, const ManyTextsRun& run, const TextProfile& total) {
    std::string piece;
    if (!jsonReportHead(listsVersion(g_level4Words, g_level6Words), piece)) return false;
    file.write(piece.data(), piece.size());
    size_t written = 0;
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        if (run.outcomes()[i].result != kGradeDone) continue;
        if (!run.entryOf(i, piece)) return false;
        file.write(jsonEntryLead(written++ == 0));
        file.write(piece.data(), piece.size());
    }
    if (!jsonReportTail(total, written, piece)) return false;
    file.write(piece.data(), piece.size());
    return true;
}

// The report of every text graded, in input order, and their total. Gives 0,
// or the code of the failure, whose account goes to `lines`.
int writeRunReport(const ManyTextsRun& run, const std::string& folder, const std::string& report,
                   std::string& lines) {
    std::vector<std::string> outputs;
    std::vector<TextProfile> texts;
    std::vector<std::string> labels, links;
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        std::vector<std::string> four = outputPathsOf(folder, run.names()[i]);
        outputs.insert(outputs.end(), four.begin(), four.end());
        if (run.outcomes()[i].result != kGradeDone) continue;
        texts.push_back(run.figures()[i]);
        labels.push_back(pathInUtf8(run.inputs()[i]));
        links.push_back(pageLink(report, folder, run.names()[i]));
    }
    // A text's output may have been given as the report: it is not written over.
    if (GuardedFiles(outputs).holds(report)) {
        lines += tableText(kReportOverwritesText, {report}) + "\n";
        return kGradeOutputFailed;
    }
    // An earlier report stays as it was unless this one is complete.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(report) || !file.open(replacement.path().c_str())) {
        lines += tableText(kReportFailedText, {report, tableText(kOutputFailedText)}) + "\n";
        return kGradeOutputFailed;
    }
    TextProfile total = run.total();
    bool made;
    // A page for people over many texts is the summary; JSON and CSV are as
    // for one text.
    if (isSummaryPageName(report.c_str())) {
        std::string page = summaryPage(texts, labels, links, total);
        file.write(page.data(), page.size());
        made = true;
    } else if (isJsonName(report)) {
        made = writeJsonReport(file, run, total);
    } else {
        made = writeReport(file, reportFormatOf(report.c_str()), texts, total,
                           listsVersion(g_level4Words, g_level6Words));
    }
    if (!file.close() || !made || !replacement.putInPlace(true)) {
        lines += tableText(kReportFailedText, {report, tableText(kWriteFailedText)}) + "\n";
        return kGradeWriteFailed;
    }
    return 0;
}

// One line per failed text, in input order. A report box that cannot grow
// lists the first failures and counts the rest.
std::string failureLines(const ManyTextsRun& run, int& exitCode, size_t& failed) {
    const std::vector<TextOutcome>& outcomes = run.outcomes();
    int limit = platformMessageLineLimit();
    std::string lines;
    failed = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].result == kGradeDone) continue;
        if (outcomes[i].result > exitCode) exitCode = outcomes[i].result;
        if (limit <= 0 || failed < static_cast<size_t>(limit))
            lines += tableText(kFailedTextLine, {run.inputs()[i], tableText(reasonEntry(outcomes[i]))}) + "\n";
        ++failed;
    }
    if (limit > 0 && failed > static_cast<size_t>(limit))
        lines += tableText(kMoreFailuresText, {std::to_string(failed - limit)}) + "\n";
    return lines;
}

}  // namespace

int runManyTexts(const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs,
                 const std::string& report) {
    GuardedFiles guarded(inputs);
    if (!report.empty() && guarded.holds(report)) {
        showReport(tableText(guarded.isWordList(report) ? kWritesWordListText : kReportOverwritesText, {report}));
        return kGradeOutputFailed;
    }
    if (!makeFolders(folder.c_str())) {
        showReport(tableText(kFolderFailedText, {folder}));
        return kGradeOutputFailed;
    }
    std::string missing = report.empty() ? std::string() : missingFolderOf(report);
    if (!missing.empty()) {
        showReport(tableText(kNoSuchFolderText, {missing, report}));
        return kGradeOutputFailed;
    }
    // One run at a time into a folder: two would mix their sets of files.
    FolderLock lock;
    if (lock.take(folder) == FolderLock::kBusy) {
        showReport(tableText(kFolderBusyText, {folder}));
        return kGradeOutputFailed;
    }
    int exitCode = 0;
    ProfileKeeping keeping = report.empty()        ? ProfileKeeping::kNone
                             : isJsonName(report) ? ProfileKeeping::kEntries
                                                  : ProfileKeeping::kFigures;
    ManyTextsRun run(inputs, folder, g_level4Words, g_level6Words, keeping, report);
    unsigned workers = jobs ? jobs : platformProcessorCount();
    size_t allowed = run.workersFilesAllow();
    std::string lowered;
    if (jobs && workers > allowed && inputs.size() > allowed)
        lowered = tableText(kJobsLoweredText, {std::to_string(allowed), std::to_string(jobs), std::to_string(allowed)}) + "\n";
    run.start(workers);
    waitShowingProgress(run);

    size_t failed = 0;
    std::string lines = lowered + failureLines(run, exitCode, failed);
    if (!report.empty() && failed == inputs.size()) {
        // Nothing graded: an earlier report is worth more than an empty one.
        lines += tableText(kNoReportWrittenText, {report}) + "\n";
    } else if (!report.empty()) {
        int reported = writeRunReport(run, folder, report, lines);
        if (reported > exitCode) exitCode = reported;
    }
    std::string all = std::to_string(inputs.size());
    if (!failed)
        lines += tableText(kAllTextsDoneText, {all});
    else
        lines += tableText(kSomeTextsFailedText, {all, std::to_string(inputs.size() - failed), std::to_string(failed)});
    showReport(lines);
    return exitCode;
}
