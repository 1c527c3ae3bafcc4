#include "app/merge_command.h"

#include <functional>
#include <utility>

#include "app/message_text.h"
#include "app/platform.h"
#include "app/string_table.h"
#include "report/json_schema.h"
#include "report/lists_version.h"
#include "report/merge_reports.h"
#include "report/report_formats.h"
#include "text/file_replacement.h"
#include "os/file_system.h"
#include "text/guarded_files.h"
#include "text/path_parts.h"
#include "text/text_file.h"

namespace {

// The report at `path`, read as it comes (the file's bytes are never held
// whole beside what is made of them); false when it cannot be read.
bool readReportFile(const std::string& path, ReadReport& report, ReadResult& read, const ReportReader* reader) {
    TextReader file;
    if (!file.open(path.c_str())) return false;
    read = readJsonReport([&file](const unsigned char*& data, size_t& size) { return file.nextBlock(data, size); },
                          report, reader);
    return !file.failed();
}

// The overwrite question for OUT, as every output the user names raises it.
bool mayReplace(const Shell& shell, const std::string& path) {
    String name = fileNamePart(path.c_str());
    std::string question = tableText(shell, kOverwriteQuestion, {name.text() ? name.text() : ""});
    return platformAskYesNo(nullptr, question.c_str(), shell.title);
}

}  // namespace

ExitCode runMerge(const Shell& shell, const std::string& output, const std::vector<std::string>& inputs) {
    // Never over an input or a word list.
    GuardedFiles guarded(shell.listFiles, inputs);
    if (guarded.holds(output)) {
        showFailure(shell, tableText(shell, guarded.isWordList(output) ? kWritesWordListText : kReportOverwritesText, {output}));
        return ExitCode::kRefused;
    }
    std::vector<ReadReport> reports(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        ReadResult read = ReadResult::kNotAReport;
        if (!readReportFile(inputs[i], reports[i], read, shell.reader)) {
            showFailure(shell, tableText(shell, kFailedTextLine, {inputs[i], tableText(shell, kInputFailedText)}));
            return ExitCode::kInputFailed;
        }
        if (read == ReadResult::kOtherVersion) {
            // Reports of two versions do not add up: the other one is named.
            showFailure(shell, tableText(shell, kOtherVersionText, {inputs[i], std::to_string(reports[i].version),
                                                                    std::to_string(kReportVersion)}));
            return ExitCode::kInputFailed;
        }
        if (read != ReadResult::kRead) {
            showFailure(shell, tableText(shell, read == ReadResult::kTooLarge ? kCountsOverflowText : kNotAReportText, {inputs[i]}));
            return ExitCode::kInputFailed;
        }
    }
    std::string lists = listsVersion(shell.level4, shell.level6);
    MergedReport merged;
    size_t refused = 0;
    MergeResult result = mergeReports(reports, lists, merged, refused);
    if (result == MergeResult::kOtherLists) {
        showFailure(shell, tableText(shell, kNotTheseListsText, {inputs[refused]}));
        return ExitCode::kInputFailed;
    }
    if (result == MergeResult::kTooLarge) {
        showFailure(shell, tableText(shell, kCountsOverflowText, {output}));
        return ExitCode::kInputFailed;
    }
    // OUT is a file the user named, as the outputs of the classic run are.
    FileKind kind;
    if (findFileKind(output.c_str(), kind) && kind == kRegularFile && !mayReplace(shell, output))
        return ExitCode::kRefused;
    // An earlier OUT stays as it was unless the merged report is complete.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(output) || !openPrepared(file, replacement)) {
        std::string refused = refusalText(shell, replacement.refusal(), output);
        showFailure(shell, refused.empty() ? tableText(shell, kReportFailedText, {output, tableText(shell, kOutputFailedText)})
                                           : refused);
        return ExitCode::kRefused;
    }
    // The JSON report of a run of all their texts, written as it is made:
    // it is never whole in memory.
    size_t texts = merged.texts.size();
    RunReportTexts all;
    all.graded = std::move(merged.texts);
    all.total = std::move(merged.total);
    all.failed = std::move(merged.failed);
    bool made = reportFormatRow(ReportFormat::kJson).ofRun(file, all, lists);
    if (!file.close() || !made || !replacement.putInPlace(true)) {
        showFailure(shell, tableText(shell, kReportFailedText, {output, tableText(shell, kWriteFailedText)}));
        return ExitCode::kWriteFailed;
    }
    showReport(shell, tableText(shell, kMergedText, {std::to_string(inputs.size()), std::to_string(texts)}));
    return ExitCode::kDone;
}
