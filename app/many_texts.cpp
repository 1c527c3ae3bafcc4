#include "app/many_texts.h"

#include <chrono>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/startup.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "report/run_report.h"
#include "runner/many_texts_run.h"
#include "runner/output_names.h"
#include "text/file_identity.h"
#include "text/code_pages.h"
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

bool isAnyOf(const char* path, const std::vector<std::string>& files) {
    FileIdentity target;
    if (!identifyPath(path, target)) return false;
    for (const std::string& file : files) {
        FileIdentity other;
        if (identifyPath(file.c_str(), other) && other == target) return true;
    }
    return false;
}

// The report of every text graded, in input order, and their total. Gives 0,
// or the code of the failure, whose account goes to `lines`.
int writeReportOf(const ManyTextsRun& run, const std::string& folder, const std::string& report, ReportFormat format,
                  std::string& lines) {
    std::vector<std::string> outputs;
    RunReportTexts texts;
    std::vector<size_t> graded;  // the inputs of texts.graded
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        std::vector<std::string> four = outputPathsOf(folder, run.names()[i]);
        outputs.insert(outputs.end(), four.begin(), four.end());
        if (run.outcomes()[i].result != kGradeDone) {
            String name = fileNamePart(run.inputs()[i].c_str());
            texts.failed.push_back({name.text() ? name.text() : "", pathInUtf8(run.inputs()[i]),
                                    utf8OfSystemText(tableText(reasonEntry(run.outcomes()[i])).c_str())});
            continue;
        }
        graded.push_back(i);
        texts.graded.push_back(run.figures()[i]);
        texts.labels.push_back(pathInUtf8(run.inputs()[i]));
        texts.links.push_back(summaryLink(report, folder, run.names()[i]));
    }
    // A report of no text would only say that every text failed, which the
    // lines already say, and would replace a report that says more.
    if (graded.empty()) {
        lines += tableText(kReportFailedText, {report, tableText(kNothingGradedText)}) + "\n";
        return 0;
    }
    // A text's output may have been given as the report: it is not written over.
    if (isAnyOf(report.c_str(), outputs)) {
        lines += tableText(kReportOverwritesText, {report}) + "\n";
        return kGradeOutputFailed;
    }
    TextWriter file;
    if (!file.open(report.c_str())) {
        lines += tableText(kReportFailedText, {report, tableText(kOutputFailedText)}) + "\n";
        return kGradeOutputFailed;
    }
    texts.total = run.total();
    texts.entryOf = [&run, &graded](size_t k, std::string& entry) { return run.entryOf(graded[k], entry); };
    bool made = writeRunReport(file, format, texts, listsVersion(g_level4Words, g_level6Words));
    if (!file.close() || !made) {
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
                 const std::string& report, ReportFormat format) {
    if (!report.empty() && isAnyOf(report.c_str(), inputs)) {
        showReport(tableText(kReportOverwritesText, {report}));
        return kGradeOutputFailed;
    }
    if (!makeFolders(folder.c_str())) {
        showReport(tableText(kFolderFailedText, {folder}));
        return kGradeOutputFailed;
    }
    int exitCode = 0;
    ProfileKeeping keeping = report.empty()        ? ProfileKeeping::kNone
                             : format == ReportFormat::kJson ? ProfileKeeping::kEntries
                                                  : ProfileKeeping::kFigures;
    ManyTextsRun run(inputs, folder, g_level4Words, g_level6Words, keeping);
    run.start(jobs ? jobs : platformProcessorCount());
    waitShowingProgress(run);

    size_t failed = 0;
    std::string lines = failureLines(run, exitCode, failed);
    if (!report.empty()) {
        int reported = writeReportOf(run, folder, report, format, lines);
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
