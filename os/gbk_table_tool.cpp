// Writes the characters of code page 936, as this machine's converter gives
// them, as the body of a C++ array of 65,536 numbers: the table that the
// browser build of fillGbkTable hands out.
#include <cstdio>
#include <vector>

#include "os/code_pages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gbk_table_tool OUT.inc\n");
        return 2;
    }
    std::vector<uint16_t> table(kGbkTableSize, 0);
    fillGbkTable(table.data());
    unsigned known = 0;
    for (uint16_t c : table) known += c != 0;
    // A converter that knows no GBK gives an empty table: no page built from it.
    if (known < 20000) {
        std::fprintf(stderr, "gbk_table_tool: the converter gave %u characters of code page 936\n", known);
        return 1;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    for (unsigned i = 0; i < kGbkTableSize; ++i) std::fprintf(out, "%u,%s", table[i], i % 16 == 15 ? "\n" : "");
    return std::fclose(out) == 0 ? 0 : 1;
}
