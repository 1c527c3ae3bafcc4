/*
 * Builds the text in one pass over the format, so a "%s" inside an inserted value stays; null
 * counts as empty.
 */
#include "app/fill_in.h"

#include <cstring>

std::string fillIn(const char* format, const std::vector<std::string>& values) {
    std::string text;
    size_t next = 0;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next < values.size()) text += values[next++];
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}
