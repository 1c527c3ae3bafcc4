#include "text/path_parts.h"

#include <cstring>

// Both search the path from its end by reversing it, so the search does not
// step over the second byte of a double-byte character: such a byte equal to
// the separator splits the path like a separator.

String fileNamePart(const char* path, char separator) {
    String reversed = reverse(path);
    if (reversed.length() == 0) return String();
    char* found = std::strchr(reversed.text(), separator);
    if (found) *found = '\0';
    return reverse(reversed.text());
}

String directoryPart(const char* path, char separator) {
    String copy(path);
    if (copy.length() == 0) return String();
    String reversed = reverse(copy.text());
    const char* tail = std::strchr(reversed.text(), separator);
    if (!tail) return String();
    return reverse(tail + 1);
}

bool endsInIgnoringCase(const char* path, const char* ending) {
    size_t n = std::strlen(path), m = std::strlen(ending);
    if (n < m) return false;
    for (size_t k = 0; k < m; ++k) {
        char c = path[n - m + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != ending[k]) return false;
    }
    return true;
}
