#include <cstring>

#include "os/code_pages.h"

namespace {

// Made when the page is built, from the Linux build's converter.
const uint16_t kGbkTable[kGbkTableSize] = {
#include "gbk_table.inc"
};

}  // namespace

void fillGbkTable(uint16_t* table) {
    for (unsigned b = 0x80; b <= 0xFF; ++b) table[b] = kGbkTable[b];
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        std::memcpy(table + lead * 256 + 0x40, kGbkTable + lead * 256 + 0x40, (0xFE - 0x40 + 1) * sizeof(uint16_t));
}

// Names come from the page in UTF-8.
std::string utf8OfSystemText(const char* text) { return text ? text : ""; }
