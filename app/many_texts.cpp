/*
 * Runs one job over many texts and turns how it ended into an exit code and an account for the
 * user. The job is started, waited for, and only then asked for its outcomes, its report and its
 * words file, in that order. A job that refuses to start ends the run there. After a start the
 * exit code is only ever raised, so the highest number met is the one returned. The pieces of the
 * account are handed back beside the whole, for a caller that lays out its own box.
 */
#include "app/many_texts.h"

#include <chrono>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/report_box.h"
#include "app/string_table.h"
#include "os/code_pages.h"
#include "runner/many_texts_job.h"

namespace {

// Steady, so that setting the system's clock during a run cannot disturb the elapsed time.
typedef std::chrono::steady_clock Clock;

// A short run shows no progress at all: the line would only flicker.
const std::chrono::milliseconds kQuietStart(1000);
const std::chrono::milliseconds kProgressEvery(200);

// The order decides: a clash of the output with an input or a word list is told before the result
// is looked at, and a kind known to be no text before the general input failure. Whatever remains,
// such as kGradeOutputFailed, gets the output entry.
unsigned reasonEntry(const TextOutcome& outcome) {
    if (outcome.outputIsInput) return kOutputIsInputText;
    if (outcome.outputIsWordList) return kOutputIsWordListText;
    if (outcome.result == kGradeInputFailed && isNoText(outcome.kind)) return noTextEntry(outcome.kind);
    if (outcome.result == kGradeInputFailed) return kInputFailedText;
    if (outcome.result == kGradeWriteFailed) return kWriteFailedText;
    return kOutputFailedText;
}

// A refusal that names what blocked the output goes before the reason drawn from the result; an
// empty text from refusalText means there is none to tell.
std::string reasonText(const Shell& shell, const TextOutcome& outcome) {
    std::string refused = refusalText(shell, outcome.blockedBy, outcome.blockedOutput);
    return refused.empty() ? tableText(shell, reasonEntry(outcome)) : refused;
}

// Returns only when the run has ended, which the reading of its outcomes relies on. Without a
// terminal it waits just the same and draws nothing.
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
    // The closing null is sent only if a line was drawn, so a run of under a second leaves the
    // terminal untouched.
    if (shown) platformShowProgress(nullptr);
}

// The line that says why the job did not start.
std::string jobRefusalText(const Shell& shell, const JobRefusal& refusal) {
    switch (refusal.why) {
        case JobRefusal::kOverWordList:
            return tableText(shell, kWritesWordListText, {refusal.path});
        case JobRefusal::kOverInput:
            return tableText(shell, kReportOverwritesText, {refusal.path});
        case JobRefusal::kFolderFailed:
            return tableText(shell, kFolderFailedText, {refusal.path});
        case JobRefusal::kNoSuchFolder:
            return tableText(shell, kNoSuchFolderText, {refusal.path, refusal.output});
        case JobRefusal::kLockNotAFile:
            return tableText(shell, kLockNotAFileText, {refusal.path});
        case JobRefusal::kLockNotTaken:
            return tableText(shell, kLockNotTakenText, {refusal.path});
        case JobRefusal::kTooFewFiles:
            return tableText(shell, kTooFewFilesText,
                             {std::to_string(refusal.filesFree), std::to_string(refusal.filesNeeded)});
        // A reason without a case of its own is worded as a busy folder.
        case JobRefusal::kFolderBusy:
        default:
            return tableText(shell, kFolderBusyText, {refusal.path});
    }
}

// The line that says why the report or the words file at `path` is not
// there; empty when it was written.
std::string wholeFileLine(const Shell& shell, const std::string& path, const WholeFile& written) {
    // A refusal is looked at before the result, as its text says more than the result's. Each line
    // given back ends in a newline, since the caller joins them without adding one.
    std::string refused = refusalText(shell, written.refusal, path);
    if (!refused.empty()) return refused + "\n";
    switch (written.result) {
        case WholeFile::kWritten:
            return std::string();
        case WholeFile::kNothingGraded:
            return tableText(shell, kReportFailedText, {path, tableText(shell, kNothingGradedText)}) + "\n";
        case WholeFile::kOverOutput:
            return tableText(shell, kReportOverwritesText, {path}) + "\n";
        case WholeFile::kOpenFailed:
            return tableText(shell, kReportFailedText, {path, tableText(shell, kOutputFailedText)}) + "\n";
        case WholeFile::kWriteFailed:
        default:
            return tableText(shell, kReportFailedText, {path, tableText(shell, kWriteFailedText)}) + "\n";
    }
}

// Every failed text, in input order, with its reason.
std::vector<TextFailure> failuresOf(const Shell& shell, const ManyTextsRun& run, int& exitCode) {
    const std::vector<TextOutcome>& outcomes = run.outcomes();
    std::vector<TextFailure> failures;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].result == kGradeDone) continue;
        // The results are compared as numbers: texts that end with 1, 3 and 2 leave the exit code
        // at 3, whatever their order.
        if (outcomes[i].result > exitCode) exitCode = outcomes[i].result;
        failures.push_back({run.inputs()[i], reasonText(shell, outcomes[i])});
    }
    return failures;
}

// The account of the run: `before`, a line for each failed text, `after` and
// the sum. A report box that cannot grow lists the first failures that fit
// and counts the rest.
std::string accountOf(const Shell& shell, const std::string& before, const std::vector<TextFailure>& failures,
                      const std::string& after, const std::string& sum) {
    std::vector<std::string> lines;
    for (const TextFailure& failure : failures) lines.push_back(failedTextLine(shell, failure.input, failure.reason));
    // Measured with the full count, which is never less than the count finally printed, so the
    // real line needs no more digits than were reserved. Of 120 failures with 40 shown, room is
    // kept for "120" and "80" is printed.
    std::string rest = moreFailuresLine(shell, failures.size());
    size_t shown = itemsThatFit(before + after + sum, lines, rest, platformMessageLineLimit(), platformMessageLineWidth());
    std::string account = before;
    for (size_t i = 0; i < shown; ++i) account += lines[i];
    if (shown < lines.size()) account += moreFailuresLine(shell, lines.size() - shown);
    return account + after + sum;
}

}  // namespace

ManyTextsEnd gradeManyTexts(const Shell& shell, const std::vector<std::string>& inputs,
                            const std::string& folder, unsigned jobs, const std::string& report,
                            ReportFormat format, const std::string& words) {
    ManyTextsEnd end;
    ManyTextsJob job({inputs, folder, jobs, report, format, words, shell.reader}, shell.level4, shell.level6, shell.listFiles);
    JobRefusal refusal = job.start();
    if (refusal.why != JobRefusal::kNone) {
        // The sum stays empty on this path, and dropAccount in the drop target takes that as the
        // sign that the run did not start.
        end.exitCode = resultOf(refusal);
        end.account = jobRefusalText(shell, refusal);
        return end;
    }
    std::string lowered;
    // Zero means that the number of jobs was kept, and then no line is added. Otherwise the line
    // takes the allowed number, the number asked for, and the allowed one again.
    if (size_t allowed = job.jobsLoweredTo())
        lowered = tableText(shell, kJobsLoweredText, {std::to_string(allowed), std::to_string(jobs), std::to_string(allowed)}) + "\n";
    waitShowingProgress(shell, job.run());

    // Also raises end.exitCode, which is passed by reference; the report and the words file below
    // can then only raise it further.
    end.failures = failuresOf(shell, job.run(), end.exitCode);
    size_t failed = end.failures.size();
    end.graded = inputs.size() - failed;
    std::string lines;  // what the report and the words add
    if (!report.empty()) {
        // The reasons are worded here and passed to the report as UTF-8, so that it gives the same
        // reason for a text as the message box does.
        WholeFile written = job.writeReport([&shell](const TextOutcome& outcome) {
            return utf8OfSystemText(reasonText(shell, outcome).c_str());
        });
        lines += wholeFileLine(shell, report, written);
        end.reportWritten = written.result == WholeFile::kWritten;
        if (resultOf(written) > end.exitCode) end.exitCode = resultOf(written);
    }
    // Tried even when the report could not be written; each of the two files adds its own line to
    // the account.
    if (!words.empty()) {
        WholeFile written = job.writeWords();
        lines += wholeFileLine(shell, words, written);
        if (resultOf(written) > end.exitCode) end.exitCode = resultOf(written);
    }
    std::string all = std::to_string(inputs.size());
    if (!failed)
        end.sum = tableText(shell, kAllTextsDoneText, {all});
    else
        end.sum = tableText(shell, kSomeTextsFailedText, {all, std::to_string(end.graded), std::to_string(failed)});
    // Holds what belongs to no single text, apart from the failures and the sum. In the account
    // the same two parts stand on either side of the failed texts.
    end.notes = lowered + lines;
    end.account = accountOf(shell, lowered, end.failures, lines, end.sum);
    return end;
}

// The newline belongs to the line, so lines are joined as they are; dropAccount cuts the final one
// off.
std::string failedTextLine(const Shell& shell, const std::string& name, const std::string& reason) {
    return tableText(shell, kFailedTextLine, {shownName(shell, name), reason}) + "\n";
}

std::string moreFailuresLine(const Shell& shell, size_t count) {
    return tableText(shell, kMoreFailuresText, {std::to_string(count)}) + "\n";
}

int runManyTexts(const Shell& shell, const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs,
                 const std::string& report, ReportFormat format, const std::string& words) {
    ManyTextsEnd end = gradeManyTexts(shell, inputs, folder, jobs, report, format, words);
    // One failed text is enough for the failure box, even when all the others were graded.
    if (end.exitCode)
        showFailure(shell, end.account);
    else
        showReport(shell, end.account);
    return end.exitCode;
}
