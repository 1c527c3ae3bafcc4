/*
 * Fetches message texts by number along two paths: through the platform's string loader into a
 * String, or from a table compiled in from strings.def, where a missing number gives null or, when
 * copied, an empty text.
 */
#include "app/string_table.h"

#include <cstring>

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

String loadUpTo(unsigned entry, InstanceHandle instance, uint32_t bytes) {
    String buffer;
    buffer.reserve(bytes);
    platformLoadString(instance, entry, buffer.text(), static_cast<int>(bytes + 1));
    // The loader writes straight into the buffer, so the result is built anew from the characters
    // before the terminator.
    return String(buffer.text());
}

}  // namespace

String loadStringResource(unsigned entry, InstanceHandle instance) { return loadUpTo(entry, instance, 256); }

String loadLongStringResource(unsigned entry, InstanceHandle instance) { return loadUpTo(entry, instance, 4096); }

const char* builtInString(unsigned entry) {
    for (const Entry& e : kEntries)
        if (e.number == entry) return e.text;
    return nullptr;
}

int copyBuiltInString(unsigned entry, char* buffer, int size) {
    if (size <= 0) return 0;
    const char* text = builtInString(entry);
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // With size 5, a text of 9 bytes is cut to 4.
    if (length > size - 1) length = size - 1;
    if (length) std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}
