// The exam ladder's dictionary from arbitrary bytes: read as they are (almost
// always refused by the checksum) and as the body of a file whose header the
// build would have written for them (every line a headword's), so the line
// parser sees them too. A loaded ladder holds ascending headwords of letters,
// rungs and bands in range and families that give a rung, and finds every
// headword as itself; a refused one holds nothing.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "report/ladder.h"

namespace {

std::string withHeader(const std::string& body) {
    uint32_t h = 0x811C9DC5u;
    size_t lines = 0;
    for (unsigned char b : body) {
        h = (h ^ b) * 0x01000193u;
        lines += b == '\n';
    }
    char header[64];
    std::snprintf(header, sizeof header, "lexorin-ladder 2\t%zu\t0\t%08x\n", lines, h);
    return header + body;
}

void check(const std::string& bytes) {
    Ladder ladder;
    bool loaded = ladder.loadBytes(bytes);
    FUZZ_CHECK(loaded == (ladder.fault() == LadderFault::None));
    FUZZ_CHECK(loaded == ladder.loaded());
    if (!loaded) {
        FUZZ_CHECK(ladder.headwordCount() == 0);
        FUZZ_CHECK(!ladderFaultText(ladder.fault(), "ladder.txt", ladder.faultLine()).empty());
        return;
    }
    // Every line of the body is a headword; each is found as itself.
    size_t at = bytes.find('\n') + 1;
    std::string previous;
    size_t count = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        std::string word = bytes.substr(at, bytes.find('\t', at) - at);
        FUZZ_CHECK(previous.empty() || previous < word);
        const LadderEntry* e = ladder.find(word);
        FUZZ_CHECK(e && e->headword == word && ladder.findHeadword(word) == e);
        FUZZ_CHECK(e->rung >= Rung::Junior && e->rung <= Rung::BeyondGre && e->band <= kBeyond20k);
        // A family is of a word on no rung, and gives a rung.
        FUZZ_CHECK(e->family.empty() || (e->rung == Rung::BeyondGre && ladder.familyRung(e->family) < Rung::BeyondGre));
        previous = word;
        at = end + 1;
        ++count;
    }
    FUZZ_CHECK(count == ladder.headwordCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(withHeader(bytes));
    return 0;
}
