#include "app/many_texts.h"

#include <chrono>

#include "app/fill_in.h"
#include "app/platform.h"
#include "app/progress_line.h"
#include "app/startup.h"
#include "app/string_table.h"
#include "runner/many_texts_run.h"
#include "text/file_system.h"

namespace {

typedef std::chrono::steady_clock Clock;

// A short run shows no progress at all: the line would only flicker.
const std::chrono::milliseconds kQuietStart(1000);
const std::chrono::milliseconds kProgressEvery(200);

std::string tableText(unsigned entry) {
    String text = loadStringResource(entry, g_instance);
    return text.text() ? text.text() : "";
}

unsigned reasonEntry(const TextOutcome& outcome) {
    if (outcome.outputIsInput) return kOutputIsInputText;
    if (outcome.result == kGradeInputFailed) return kInputFailedText;
    if (outcome.result == kGradeWriteFailed) return kWriteFailedText;
    return kOutputFailedText;
}

void report(const std::string& text) {
    platformMessageBox(nullptr, text.c_str(), g_appTitle.text(), kReportStyle);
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

// One line per failed text, in input order, then the sum. A report box that
// cannot grow lists the first failures and counts the rest.
std::string summary(const ManyTextsRun& run, int& exitCode) {
    const std::vector<TextOutcome>& outcomes = run.outcomes();
    int limit = platformMessageLineLimit();
    std::string lines;
    size_t failed = 0;
    exitCode = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].result == kGradeDone) continue;
        if (outcomes[i].result > exitCode) exitCode = outcomes[i].result;
        if (limit <= 0 || failed < static_cast<size_t>(limit))
            lines += fillIn(tableText(kFailedTextLine).c_str(),
                            {run.inputs()[i], tableText(reasonEntry(outcomes[i]))}) + "\n";
        ++failed;
    }
    if (limit > 0 && failed > static_cast<size_t>(limit))
        lines += fillIn(tableText(kMoreFailuresText).c_str(), {std::to_string(failed - limit)}) + "\n";
    std::string all = std::to_string(outcomes.size());
    if (!failed) return lines + fillIn(tableText(kAllTextsDoneText).c_str(), {all});
    return lines + fillIn(tableText(kSomeTextsFailedText).c_str(),
                          {all, std::to_string(outcomes.size() - failed), std::to_string(failed)});
}

}  // namespace

int runManyTexts(const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs) {
    if (!makeFolders(folder.c_str())) {
        report(fillIn(tableText(kFolderFailedText).c_str(), {folder}));
        return kGradeOutputFailed;
    }
    int exitCode = 0;
    {
        ManyTextsRun run(inputs, folder, g_level4Words, g_level6Words);
        run.start(jobs ? jobs : platformProcessorCount());
        waitShowingProgress(run);
        report(summary(run, exitCode));
    }
    return exitCode;
}
