#include "app/merge_command.h"

#include "app/message_text.h"
#include "app/startup.h"
#include "app/string_table.h"
#include "grading/grade_text.h"
#include "report/json_report.h"
#include "report/lists_version.h"
#include "report/merge_reports.h"
#include "text/file_identity.h"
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

int runMerge(const std::string& output, const std::vector<std::string>& inputs) {
    FileIdentity out;
    bool outExists = identifyPath(output.c_str(), out);
    std::vector<ReadReport> reports(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        FileIdentity in;
        if (outExists && identifyPath(inputs[i].c_str(), in) && in == out) {
            showReport(tableText(kReportOverwritesText, {output}));
            return kGradeOutputFailed;
        }
        std::string bytes;
        if (!readWhole(inputs[i], bytes)) {
            showReport(tableText(kFailedTextLine, {inputs[i], tableText(kInputFailedText)}));
            return kGradeInputFailed;
        }
        ReadResult read = readJsonReport(bytes, reports[i]);
        if (read != ReadResult::kRead) {
            showReport(tableText(read == ReadResult::kTooLarge ? kCountsOverflowText : kNotAReportText, {inputs[i]}));
            return kGradeInputFailed;
        }
    }
    std::string lists = listsVersion(g_level4Words, g_level6Words);
    MergedReport merged;
    size_t refused = 0;
    MergeResult result = mergeReports(reports, lists, merged, refused);
    if (result == MergeResult::kOtherLists) {
        showReport(tableText(kNotTheseListsText, {inputs[refused]}));
        return kGradeInputFailed;
    }
    if (result == MergeResult::kTooLarge) {
        showReport(tableText(kCountsOverflowText, {output}));
        return kGradeInputFailed;
    }
    std::string json;
    if (!jsonReport(merged.texts, merged.total, lists, json, merged.failed)) {
        showReport(tableText(kReportFailedText, {output, tableText(kWriteFailedText)}));
        return kGradeWriteFailed;
    }
    // OUT is a file the user named, as the outputs of the classic run are.
    if (outExists && !mayOverwrite(output.c_str(), nullptr)) return kGradeOutputFailed;
    TextWriter file;
    if (!file.open(output.c_str())) {
        showReport(tableText(kReportFailedText, {output, tableText(kOutputFailedText)}));
        return kGradeOutputFailed;
    }
    file.write(json.data(), json.size());
    if (!file.close()) {
        showReport(tableText(kReportFailedText, {output, tableText(kWriteFailedText)}));
        return kGradeWriteFailed;
    }
    showReport(tableText(kMergedText, {std::to_string(inputs.size()), std::to_string(merged.texts.size())}));
    return 0;
}
