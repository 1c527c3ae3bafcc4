#include "app/many_texts.h"

#include <chrono>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "grading/processors.h"
#include "report/run_report.h"
#include "runner/many_texts_run.h"
#include "runner/output_names.h"
#include "text/file_replacement.h"
#include "text/folder_lock.h"
#include "text/guarded_files.h"
#include "text/file_system.h"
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

void waitShowingProgress(const Shell& shell, ManyTextsRun& run) {
    Clock::time_point started = Clock::now();
    bool terminal = platformProgressTerminal();
    bool shown = false;
    while (!run.waitFor(kProgressEvery)) {
        std::chrono::duration<double> elapsed = Clock::now() - started;
        if (!terminal || elapsed < kQuietStart) continue;
        platformShowProgress(progressLine(shell, run.progress(), elapsed.count()).c_str());
        shown = true;
    }
    if (shown) platformShowProgress(nullptr);
}

// The report of every text graded, in input order, and their total. Gives 0,
// or the code of the failure, whose account goes to `lines`.
int writeReportOf(const Shell& shell, const ManyTextsRun& run, const std::string& folder, const std::string& report, ReportFormat format,
                  std::string& lines) {
    std::vector<std::string> outputs;
    RunReportTexts texts;
    std::vector<size_t> graded;  // the inputs of texts.graded
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        std::vector<std::string> four = outputPathsOf(folder, run.names()[i]);
        outputs.insert(outputs.end(), four.begin(), four.end());
        if (run.outcomes()[i].result != kGradeDone) continue;
        graded.push_back(i);
        texts.graded.push_back(run.figures()[i]);
        texts.labels.push_back(pathInUtf8(run.inputs()[i]));
        texts.links.push_back(summaryLink(report, folder, run.names()[i]));
    }
    // A text's output may have been given as the report: it is not written over.
    if (GuardedFiles(outputs).holds(report)) {
        lines += tableText(shell, kReportOverwritesText, {report}) + "\n";
        return kGradeOutputFailed;
    }
    // An earlier report stays as it was unless this one is complete.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(report) || !file.open(replacement.path().c_str())) {
        lines += tableText(shell, kReportFailedText, {report, tableText(shell, kOutputFailedText)}) + "\n";
        return kGradeOutputFailed;
    }
    texts.total = run.total();
    texts.entryOf = [&run, &graded](size_t k, std::string& entry) { return run.entryOf(graded[k], entry); };
    bool made = writeRunReport(file, format, texts, listsVersion(shell.level4, shell.level6));
    if (!file.close() || !made || !replacement.putInPlace(true)) {
        lines += tableText(shell, kReportFailedText, {report, tableText(shell, kWriteFailedText)}) + "\n";
        return kGradeWriteFailed;
    }
    return 0;
}

// One line per failed text, in input order. A report box that cannot grow
// lists the first failures and counts the rest.
std::string failureLines(const Shell& shell, const ManyTextsRun& run, int& exitCode, size_t& failed) {
    const std::vector<TextOutcome>& outcomes = run.outcomes();
    int limit = platformMessageLineLimit();
    std::string lines;
    failed = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].result == kGradeDone) continue;
        if (outcomes[i].result > exitCode) exitCode = outcomes[i].result;
        if (limit <= 0 || failed < static_cast<size_t>(limit))
            lines += tableText(shell, kFailedTextLine, {run.inputs()[i], tableText(shell, reasonEntry(outcomes[i]))}) + "\n";
        ++failed;
    }
    if (limit > 0 && failed > static_cast<size_t>(limit))
        lines += tableText(shell, kMoreFailuresText, {std::to_string(failed - limit)}) + "\n";
    return lines;
}

}  // namespace

int runManyTexts(const Shell& shell, const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs,
                 const std::string& report, ReportFormat format) {
    GuardedFiles guarded(inputs);
    if (!report.empty() && guarded.holds(report)) {
        showReport(shell, tableText(shell, guarded.isWordList(report) ? kWritesWordListText : kReportOverwritesText, {report}));
        return kGradeOutputFailed;
    }
    if (!makeFolders(folder.c_str())) {
        showReport(shell, tableText(shell, kFolderFailedText, {folder}));
        return kGradeOutputFailed;
    }
    std::string missing = report.empty() ? std::string() : missingFolderOf(report);
    if (!missing.empty()) {
        showReport(shell, tableText(shell, kNoSuchFolderText, {missing, report}));
        return kGradeOutputFailed;
    }
    // One run at a time into a folder: two would mix their sets of files.
    FolderLock lock;
    if (lock.take(folder) == FolderLock::kBusy) {
        showReport(shell, tableText(shell, kFolderBusyText, {folder}));
        return kGradeOutputFailed;
    }
    int exitCode = 0;
    ProfileKeeping keeping = report.empty()        ? ProfileKeeping::kNone
                             : format == ReportFormat::kJson ? ProfileKeeping::kEntries
                                                  : ProfileKeeping::kFigures;
    ManyTextsRun run(inputs, folder, shell.level4, shell.level6, keeping, report);
    unsigned workers = jobs ? jobs : usableProcessors();
    size_t allowed = run.workersFilesAllow();
    std::string lowered;
    if (jobs && workers > allowed && inputs.size() > allowed)
        lowered = tableText(shell, kJobsLoweredText, {std::to_string(allowed), std::to_string(jobs), std::to_string(allowed)}) + "\n";
    run.start(workers);
    waitShowingProgress(shell, run);

    size_t failed = 0;
    std::string lines = lowered + failureLines(shell, run, exitCode, failed);
    if (!report.empty() && failed == inputs.size()) {
        // Nothing graded: an earlier report is worth more than an empty one.
        lines += tableText(shell, kNoReportWrittenText, {report}) + "\n";
    } else if (!report.empty()) {
        int reported = writeReportOf(shell, run, folder, report, format, lines);
        if (reported > exitCode) exitCode = reported;
    }
    std::string all = std::to_string(inputs.size());
    if (!failed)
        lines += tableText(shell, kAllTextsDoneText, {all});
    else
        lines += tableText(shell, kSomeTextsFailedText, {all, std::to_string(inputs.size() - failed), std::to_string(failed)});
    showReport(shell, lines);
    return exitCode;
}
