/*
 * Asks Windows for each character of the GBK table, and turns system names into UTF-8 by way of
 * UTF-16. A name that is already UTF-8, or whose conversion fails, comes back with its bytes
 * unchanged.
 */
#include <windows.h>

#include "os/code_pages.h"
#include "os/system_names.h"

namespace {

uint16_t convertOne(const unsigned char* bytes, int length) {
    wchar_t wide[2];
    // Without MB_ERR_INVALID_CHARS an undefined sequence could yield a substitute character; with
    // it the call returns 0, and so does this function.
    int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), length,
                                wide, 2);
    return n == 1 ? static_cast<uint16_t>(wide[0]) : 0;
}

}  // namespace

void fillGbkTable(uint16_t* table) {
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        unsigned char single = static_cast<unsigned char>(b);
        table[b] = convertOne(&single, 1);
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            table[lead * 256 + trail] = convertOne(pair, 2);
        }
}

std::string utf8OfSystemText(const char* text) {
    if (!text || !*text) return std::string();
    if (namesInUtf8()) return text;
    // A length of -1 means up to and including the terminator, so "abc" is counted as 4 here and
    // in the UTF-8 call below, and the last resize leaves 3.
    int wideLength = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (wideLength <= 0) return text;
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], wideLength);
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return text;
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], length, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length) - 1);  // without the terminator
    return utf8;
}
