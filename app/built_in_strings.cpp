// The texts of the string table as the program carries them itself, for the
// builds without Win32 resources (and the browser's engine, which has no
// platform at all).
#include <cstring>

#include "app/string_table.h"

namespace {

struct Entry {
    unsigned number;
    const char* text;
};

const Entry kEntries[] = {
#define STRING_ENTRY(number, text) {number, text},
#include "app/resources/strings.def"
#undef STRING_ENTRY
};

}  // namespace

const char* builtInString(unsigned entry) {
    for (const Entry& e : kEntries)
        if (e.number == entry) return e.text;
    return nullptr;
}

int copyBuiltInString(unsigned entry, char* buffer, int size) {
    if (size <= 0) return 0;
    const char* text = builtInString(entry);
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (length > size - 1) length = size - 1;
    if (length) std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}
