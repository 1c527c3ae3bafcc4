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
