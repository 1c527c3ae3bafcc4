#include "report/lists_version.h"

#include <cstdint>
#include <cstdio>

namespace {

const uint64_t kOffset = 0xcbf29ce484222325ull;
const uint64_t kPrime = 0x100000001b3ull;

uint64_t hashByte(uint64_t hash, unsigned char byte) { return (hash ^ byte) * kPrime; }

// Each entry ends in a line feed and each list in a byte 0, so that no two
// different pairs of lists give the same bytes.
uint64_t hashList(uint64_t hash, const SortedStringList& list) {
    for (uint32_t i = 0; i < list.count; ++i) {
        for (const char* p = list.at(i)->text(); p && *p; ++p) hash = hashByte(hash, static_cast<unsigned char>(*p));
        hash = hashByte(hash, '\n');
    }
    return hashByte(hash, 0);
}

}  // namespace

std::string listsVersion(const SortedStringList& level4List, const SortedStringList& level6List) {
    uint64_t hash = hashList(hashList(kOffset, level4List), level6List);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
