// The merge's JSON reader on arbitrary bytes (the first byte sets the size of
// the blocks they come in): it accepts what the JSON library accepts, a report
// is read the same in any blocks, and as the library's parse would have it
// read: the same result, and the same merged report, as of the library's dump
// of the document (its members in order, of a name given twice the last).
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "report/json_reader.h"
#include "report/json_report.h"
#include "report/merge_reports.h"

namespace {

JsonBlocks blocksOf(const std::string& text, size_t block) {
    auto at = std::make_shared<size_t>(0);
    return [&text, block, at](const unsigned char*& data, size_t& size) {
        if (*at >= text.size()) return false;
        data = reinterpret_cast<const unsigned char*>(text.data()) + *at;
        size = std::min(block, text.size() - *at);
        *at += size;
        return true;
    };
}

bool accepts(const std::string& text, size_t block) {
    JsonBlocks next = blocksOf(text, block);
    try {
        JsonReader in(next, 1 << 20);
        in.skip(in.begin());
        in.end();
        return true;
    } catch (const NotJson&) {
        return false;
    }
}

// The report read and merged alone, written again; empty when it is none.
std::string readBack(const std::string& text, size_t block, ReadResult& result) {
    std::vector<ReadReport> reports(1);
    result = readJsonReport(blocksOf(text, block), reports[0]);
    if (result != ReadResult::kRead) return std::string();
    std::string lists = reports[0].lists;
    MergedReport merged;
    size_t refused = 0;
    if (mergeReports(reports, lists, merged, refused) != MergeResult::kMerged) return "too large";
    std::string again;
    FUZZ_CHECK(jsonReport(merged.texts, merged.total, lists, again, merged.failed));
    return again;
}

// The library dumps the integer -0 as 0, which it reads as a count: a
// document with one means something else dumped.
bool hasMinusZero(const std::string& text) {
    for (size_t k = 0; k + 1 < text.size(); ++k) {
        if (text[k] != '-' || text[k + 1] != '0') continue;
        char after = k + 2 < text.size() ? text[k + 2] : ' ';
        if (after != '.' && after != 'e' && after != 'E') return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t block = data[0] % 16 + 1;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    bool library = nlohmann::json::accept(text);
    FUZZ_CHECK(accepts(text, block) == library);
    FUZZ_CHECK(accepts(text, text.size() + 1) == library);

    ReadResult inBlocks, whole;
    std::string read = readBack(text, block, inBlocks);
    FUZZ_CHECK(readBack(text, text.size() + 1, whole) == read);
    FUZZ_CHECK(inBlocks == whole);
    if (!library) {
        FUZZ_CHECK(whole == ReadResult::kNotAReport);
        return 0;
    }
    if (hasMinusZero(text)) return 0;
    std::string dump = nlohmann::json::parse(text).dump();
    ReadResult meant;
    FUZZ_CHECK(readBack(dump, dump.size() + 1, meant) == read);
    FUZZ_CHECK(meant == whole);
    return 0;
}
