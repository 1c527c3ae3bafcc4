#include "app/report_box.h"

namespace {

// The length of the UTF-8 character that starts with `lead`; 0 when it starts none.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The columns of a line in UTF-8; -1 when it is not UTF-8.
long utf8Columns(const std::string& line) {
    long columns = 0;
    for (size_t i = 0; i < line.size();) {
        size_t length = utf8Length(static_cast<unsigned char>(line[i]));
        if (length == 0 || i + length > line.size()) return -1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return -1;
        columns += length >= 3 ? 2 : 1;
        i += length;
    }
    return columns;
}

// In a double-byte code page each byte is a column: a character of two bytes
// is as wide as two letters.
long columnsOf(const std::string& line) {
    long columns = utf8Columns(line);
    return columns >= 0 ? columns : static_cast<long>(line.size());
}

}  // namespace

size_t boxRows(const std::string& text, int columns) {
    size_t rows = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        long width = columnsOf(text.substr(start, end - start));
        rows += columns > 0 && width > columns ? static_cast<size_t>((width + columns - 1) / columns) : 1;
        start = end + 1;
    }
    return rows;
}

size_t itemsThatFit(const std::string& fixed, const std::vector<std::string>& items, const std::string& rest,
                    int rows, int columns) {
    if (rows <= 0) return items.size();
    size_t limit = static_cast<size_t>(rows);
    size_t used = boxRows(fixed, columns);
    size_t all = used;
    for (const std::string& item : items) all += boxRows(item, columns);
    if (all <= limit) return items.size();
    used += boxRows(rest, columns);
    size_t shown = 0;
    for (const std::string& item : items) {
        used += boxRows(item, columns);
        if (used > limit) break;
        ++shown;
    }
    return shown;
}
