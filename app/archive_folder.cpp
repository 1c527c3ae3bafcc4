/*
 * Works on the path's text alone, without looking at the disk. The temporary folder must be a
 * prefix that ends at a separator, and the single folder name after it is then held against three
 * naming patterns.
 */
#include "app/archive_folder.h"

#include <cctype>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startsWith(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (lower(text[i]) != lower(start[i])) return false;
    return true;
}

// An empty range fails, so "7zO" or "Temp_x.zip", with no digits, does not match.
bool allOf(const std::string& text, size_t from, size_t to, int (*test)(int)) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!test(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Temp1_NAME.zip: "Temp", digits, "_", a name, ".zip".
bool isExplorerFolder(const std::string& name) {
    if (!startsWith(name, "Temp")) return false;
    size_t underscore = name.find('_', 4);
    if (underscore == std::string::npos || !allOf(name, 4, underscore, isdigit)) return false;
    const std::string zip = ".zip";
    // The length test wants at least one character between "_" and ".zip": Temp1_a.zip has its
    // underscore at 5, and its size 11 exceeds 5 + 1 + 4.
    return name.size() > underscore + 1 + zip.size() && startsWith(name.substr(name.size() - zip.size()), zip);
}

bool isSevenZipFolder(const std::string& name) {
    return startsWith(name, "7zO") && allOf(name, 3, name.size(), isxdigit);
}

bool isWinRarFolder(const std::string& name) { return startsWith(name, "Rar$EX") && name.size() > 6; }

}  // namespace

bool isArchiveTemporaryFolder(const std::string& folder, const std::string& temporary) {
    std::string base = temporary;
    while (!base.empty() && isSeparator(base.back())) base.pop_back();
    // With C:\T as the base, C:\Tmp\x is refused because "m", not a separator, follows the prefix.
    // An empty base would be a prefix of every path.
    if (base.empty() || !startsWith(folder, base) || folder.size() <= base.size() + 1 ||
        !isSeparator(folder[base.size()]))
        return false;
    size_t start = base.size() + 1;
    size_t end = start;
    while (end < folder.size() && !isSeparator(folder[end])) ++end;
    std::string name = folder.substr(start, end - start);
    return isExplorerFolder(name) || isSevenZipFolder(name) || isWinRarFolder(name);
}
