/*
 * Fills the GBK table by putting each candidate byte sequence through one iconv converter, which
 * fillGbkTable opens and closes. If it cannot be opened, the loops still run and write 0 to each
 * place, so the table holds no leftovers there.
 */
#include <iconv.h>

#include "os/code_pages.h"

namespace {

// One character through the converter, or 0.
uint16_t convertOne(iconv_t converter, const unsigned char* bytes, size_t length) {
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));  // iconv's own signature
    unsigned char utf16[8];
    char* out = reinterpret_cast<char*>(utf16);
    size_t inLeft = length, outLeft = sizeof utf16;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh start after a failure
    // Exactly one UTF-16 unit must come out, leaving 8 - 2 = 6 bytes, with no input unread. A
    // surrogate pair would leave 4 and give 0.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof utf16 - 2)
        return 0;
    // UTF-16LE puts the low byte first: 0x00, 0x4E become 0x4E00.
    return static_cast<uint16_t>(utf16[0] | utf16[1] << 8);
}

}  // namespace

void fillGbkTable(uint16_t* table) {
    iconv_t converter = iconv_open("UTF-16LE", "CP936");
    bool usable = converter != reinterpret_cast<iconv_t>(-1);
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        unsigned char single = static_cast<unsigned char>(b);
        table[b] = usable ? convertOne(converter, &single, 1) : 0;
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            table[lead * 256 + trail] = usable ? convertOne(converter, pair, 2) : 0;
        }
    if (usable) iconv_close(converter);
}

std::string utf8OfSystemText(const char* text) { return text ? text : ""; }
