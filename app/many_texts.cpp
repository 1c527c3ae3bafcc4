#include "app/many_texts.h"

#include <chrono>
#include <functional>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/report_box.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "os/processors.h"
#include "report/run_report.h"
#include "report/words_file.h"
#include "runner/many_texts_run.h"
#include "runner/output_names.h"
#include "text/file_replacement.h"
#include "os/folder_lock.h"
#include "text/guarded_files.h"
#include "text/missing_folder.h"
#include "os/code_pages.h"
#include "os/file_system.h"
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
    if (outcome.result == kGradeInputFailed && isNoText(outcome.kind)) return noTextEntry(outcome.kind);
    if (outcome.result == kGradeInputFailed) return kInputFailedText;
    if (outcome.result == kGradeWriteFailed) return kWriteFailedText;
    return kOutputFailedText;
}

std::string reasonText(const Shell& shell, const TextOutcome& outcome) {
    std::string refused = refusalText(shell, outcome.blockedBy, outcome.blockedOutput);
    return refused.empty() ? tableText(shell, reasonEntry(outcome)) : refused;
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

// Every output the texts of the run write, their report pages included.
std::vector<std::string> outputsOf(const ManyTextsRun& run, const std::string& folder) {
    std::vector<std::string> outputs;
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        std::vector<std::string> four = outputPathsOf(folder, run.names()[i]);
        outputs.insert(outputs.end(), four.begin(), four.end());
        outputs.push_back(reportPagePathOf(folder, run.names()[i]));
    }
    return outputs;
}

// The file at `path` that `write` writes, put in place only when it is
// complete, so that an earlier one stays as it was otherwise; never one of
// the texts' outputs. Gives 0, or the code of the failure, whose account
// goes to `lines`.
int writeWhole(const Shell& shell, const ManyTextsRun& run, const std::string& folder, const std::string& path,
               std::string& lines, const std::function<bool(TextWriter&)>& write) {
    if (GuardedFiles(shell.listFiles, outputsOf(run, folder)).holds(path)) {
        lines += tableText(shell, kReportOverwritesText, {path}) + "\n";
        return kGradeOutputFailed;
    }
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(path) || !file.openMade(replacement.path().c_str())) {
        std::string refused = refusalText(shell, replacement.refusal(), path);
        lines += (refused.empty() ? tableText(shell, kReportFailedText, {path, tableText(shell, kOutputFailedText)})
                                  : refused) + "\n";
        return kGradeOutputFailed;
    }
    bool written = write(file);
    if (!file.close() || !written || !replacement.putInPlace(true)) {
        lines += tableText(shell, kReportFailedText, {path, tableText(shell, kWriteFailedText)}) + "\n";
        return kGradeWriteFailed;
    }
    return 0;
}

// The report of every text graded, in input order, and their total. Gives 0,
// or the code of the failure, whose account goes to `lines`.
int writeReportOf(const Shell& shell, const ManyTextsRun& run, const std::string& folder, const std::string& report,
                  ReportFormat format, std::string& lines) {
    RunReportTexts texts;
    std::vector<size_t> graded;  // the inputs of texts.graded
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        if (run.outcomes()[i].result != kGradeDone) {
            String name = fileNamePart(run.inputs()[i].c_str());
            texts.failed.push_back({utf8OfSystemText(name.text()), pathInUtf8(run.inputs()[i]),
                                    utf8OfSystemText(reasonText(shell, run.outcomes()[i]).c_str())});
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
        lines += tableText(shell, kReportFailedText, {report, tableText(shell, kNothingGradedText)}) + "\n";
        return 0;
    }
    texts.total = run.total();
    texts.entryOf = [&run, &graded](size_t k, const ByteSink& out) {
        return run.entryOf(graded[k], out);
    };
    return writeWhole(shell, run, folder, report, lines, [&](TextWriter& file) {
        return reportFormatRow(format).ofRun(file, texts, listsVersion(shell.level4, shell.level6));
    });
}

// The words to teach of every text graded, added up. Gives 0, or the code of
// the failure, whose account goes to `lines`.
int writeWordsOf(const Shell& shell, const ManyTextsRun& run, const std::string& folder, const std::string& words,
                 std::string& lines) {
    return writeWhole(shell, run, folder, words, lines, [&](TextWriter& file) {
        TextProfile total = run.total();
        ProfileWords graded(total);
        writeWordsFile(wordsToTeach(graded, shell.level6), wordsFormatOf(words.c_str()),
                       [&file](const char* b, size_t n) { file.writeRaw(b, n); });
        return true;
    });
}

// Every failed text, in input order, with its reason.
std::vector<TextFailure> failuresOf(const Shell& shell, const ManyTextsRun& run, int& exitCode) {
    const std::vector<TextOutcome>& outcomes = run.outcomes();
    std::vector<TextFailure> failures;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].result == kGradeDone) continue;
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
    GuardedFiles guarded(shell.listFiles, inputs);
    for (const std::string& output : {report, words}) {
        if (!output.empty() && guarded.holds(output)) {
            end.exitCode = kGradeOutputFailed;
            end.account = tableText(shell, guarded.isWordList(output) ? kWritesWordListText : kReportOverwritesText, {output});
            return end;
        }
    }
    if (!makeFolders(folder.c_str())) {
        end.exitCode = kGradeOutputFailed;
        end.account = tableText(shell, kFolderFailedText, {folder});
        return end;
    }
    for (const std::string& output : {report, words}) {
        std::string missing = output.empty() ? std::string() : missingFolderOf(output);
        if (!missing.empty()) {
            end.exitCode = kGradeOutputFailed;
            end.account = tableText(shell, kNoSuchFolderText, {missing, output});
            return end;
        }
    }
    // One run at a time into a folder: two would mix their sets of files.
    FolderLock lock;
    FolderLock::Outcome locked = lock.take(folder);
    if (locked != FolderLock::kTaken) {
        end.exitCode = kGradeOutputFailed;
        end.account = locked == FolderLock::kBusy      ? tableText(shell, kFolderBusyText, {folder})
                      : locked == FolderLock::kNotAFile ? tableText(shell, kLockNotAFileText, {folder})
                                                        : tableText(shell, kLockNotTakenText, {folder});
        return end;
    }
    ProfileKeeping keeping = reportFormatRow(format).keeping;
    if (!words.empty()) keeping.figures = true;  // the words to teach of them all
    ManyTextsRun run(inputs, folder, shell.level4, shell.level6, shell.listFiles, keeping, report);
    // With fewer files free than one worker holds, every text would wait for
    // files that no other worker gives back.
    size_t free = filesThatMayOpen();
    if (!inputs.empty() && free < run.filesOfOneWorker()) {
        end.exitCode = kGradeInputFailed;
        end.account = tableText(shell, kTooFewFilesText, {std::to_string(free), std::to_string(run.filesOfOneWorker())});
        return end;
    }
    unsigned workers = jobs ? jobs : usableProcessors();
    size_t allowed = run.workersFilesAllow();
    std::string lowered;
    if (jobs && workers > allowed && inputs.size() > allowed)
        lowered = tableText(shell, kJobsLoweredText, {std::to_string(allowed), std::to_string(jobs), std::to_string(allowed)}) + "\n";
    run.start(workers);
    waitShowingProgress(shell, run);

    end.failures = failuresOf(shell, run, end.exitCode);
    size_t failed = end.failures.size();
    end.graded = inputs.size() - failed;
    std::string lines;  // what the report and the words add
    if (!report.empty()) {
        int reported = writeReportOf(shell, run, folder, report, format, lines);
        end.reportWritten = reported == 0 && end.graded > 0;  // a run of no text graded writes none
        if (reported > end.exitCode) end.exitCode = reported;
    }
    if (!words.empty()) {
        int written = writeWordsOf(shell, run, folder, words, lines);
        if (written > end.exitCode) end.exitCode = written;
    }
    std::string all = std::to_string(inputs.size());
    if (!failed)
        end.sum = tableText(shell, kAllTextsDoneText, {all});
    else
        end.sum = tableText(shell, kSomeTextsFailedText, {all, std::to_string(end.graded), std::to_string(failed)});
    end.notes = lowered + lines;
    end.account = accountOf(shell, lowered, end.failures, lines, end.sum);
    return end;
}

std::string failedTextLine(const Shell& shell, const std::string& name, const std::string& reason) {
    return tableText(shell, kFailedTextLine, {name, reason}) + "\n";
}

std::string moreFailuresLine(const Shell& shell, size_t count) {
    return tableText(shell, kMoreFailuresText, {std::to_string(count)}) + "\n";
}

int runManyTexts(const Shell& shell, const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs,
                 const std::string& report, ReportFormat format, const std::string& words) {
    ManyTextsEnd end = gradeManyTexts(shell, inputs, folder, jobs, report, format, words);
    if (end.exitCode)
        showFailure(shell, end.account);
    else
        showReport(shell, end.account);
    return end.exitCode;
}
