#include "app/merge_command.h"

#include "app/message_text.h"
#include "app/string_table.h"
#include "grading/grade_text.h"
#include "report/json_report.h"
#include "report/merge_reports.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/text_file.h"

namespace {

bool readWhole(const std::string& path, std::string& bytes) {
    TextReader file;
    if (!file.open(path.c_str())) return false;
    const unsigned char* data;
    size_t size;
    while (file.nextBlock(data, size)) bytes.append(reinterpret_cast<const char*>(data), size);
    return !file.failed();
}

}  // namespace

int runMerge(const Shell& shell, const std::string& output, const std::vector<std::string>& inputs) {
    // Merging loads no word list, but it must not write over one either.
    GuardedFiles guarded(inputs);
    if (guarded.holds(output)) {
        showReport(shell, tableText(shell, guarded.isWordList(output) ? kWritesWordListText : kReportOverwritesText, {output}));
        return kGradeOutputFailed;
    }
    std::vector<ReadReport> reports(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string bytes;
        if (!readWhole(inputs[i], bytes)) {
            showReport(shell, tableText(shell, kFailedTextLine, {inputs[i], tableText(shell, kInputFailedText)}));
            return kGradeInputFailed;
        }
        if (!readJsonReport(bytes, reports[i])) {
            showReport(shell, tableText(shell, kNotAReportText, {inputs[i]}));
            return kGradeInputFailed;
        }
    }
    std::vector<TextProfile> texts;
    TextProfile total;
    size_t mismatch = 0;
    if (!mergeReports(reports, texts, total, mismatch)) {
        showReport(shell, tableText(shell, kOtherListsText, {inputs[mismatch], inputs[0]}));
        return kGradeInputFailed;
    }
    std::string json;
    if (!jsonReport(texts, total, reports.empty() ? std::string() : reports[0].lists, json)) {
        showReport(shell, tableText(shell, kReportFailedText, {output, tableText(shell, kWriteFailedText)}));
        return kGradeWriteFailed;
    }
    // An earlier OUT stays as it was unless the merged report is complete.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(output) || !file.open(replacement.path().c_str())) {
        showReport(shell, tableText(shell, kReportFailedText, {output, tableText(shell, kOutputFailedText)}));
        return kGradeOutputFailed;
    }
    file.write(json.data(), json.size());
    if (!file.close() || !replacement.putInPlace(true)) {
        showReport(shell, tableText(shell, kReportFailedText, {output, tableText(shell, kWriteFailedText)}));
        return kGradeWriteFailed;
    }
    showReport(shell, tableText(shell, kMergedText, {std::to_string(inputs.size()), std::to_string(texts.size())}));
    return 0;
}
