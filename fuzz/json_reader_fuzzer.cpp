// The merge's JSON reader on arbitrary bytes (the first byte sets the size of
// the blocks they come in): it accepts what the JSON library accepts, a report
// is read the same in any blocks, and as the library's parse would have it
// read: the same result, and the same merged report, as of the library's dump
// of the document (its members in order, of a name given twice the last).
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "tests/report/json_reading.h"

namespace {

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
    FUZZ_CHECK(readsAsJson(text, block) == library);
    FUZZ_CHECK(readsAsJson(text, text.size() + 1) == library);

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
