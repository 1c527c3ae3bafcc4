// What the tests and the fuzz target of the merge's JSON reader share: bytes
// handed over in blocks of any size, and a report read back and written again.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "report/json_reader.h"
#include "tests/report/json_text.h"
#include "report/json_schema.h"
#include "report/merge_reports.h"

// The bytes of `text` (which must outlive the blocks) in blocks of `block` bytes.
inline JsonBlocks blocksOf(const std::string& text, size_t block) {
    auto at = std::make_shared<size_t>(0);
    return [&text, block, at](const unsigned char*& data, size_t& size) {
        if (*at >= text.size()) return false;
        data = reinterpret_cast<const unsigned char*>(text.data()) + *at;
        size = std::min(block, text.size() - *at);
        *at += size;
        return true;
    };
}

// Whether the reader takes `text` as one JSON document, nested at most
// `deepest` containers deep (by default however deep).
inline bool readsAsJson(const std::string& text, size_t block, int deepest = 1 << 20) {
    JsonBlocks next = blocksOf(text, block);
    try {
        JsonReader in(next, deepest);
        in.skip(in.begin());
        in.end();
        return true;
    } catch (const NotJson&) {
        return false;
    }
}

// The report `text` read in blocks, merged alone and written again (against
// its own lists); nothing when it is no report, "too large" when its counts
// do not add up in 64 bits.
inline std::string readBack(const std::string& text, size_t block, ReadResult& result) {
    std::vector<ReadReport> reports(1);
    result = readJsonReport(blocksOf(text, block), reports[0]);
    if (result != ReadResult::kRead) return std::string();
    std::string lists = reports[0].lists;
    MergedReport merged;
    size_t refused = 0;
    if (mergeReports(reports, lists, merged, refused) != MergeResult::kMerged) return "too large";
    std::string again;
    if (!jsonReportText(merged.texts, merged.total, lists, again, merged.failed)) return "not written";
    return again;
}
