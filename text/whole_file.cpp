/*
 * Appends a file opened in binary mode to a string, 64 KiB at a time, so bytes read before a
 * failure stay appended.
 */
#include "text/whole_file.h"

#include <cstdio>

#include "os/file_system.h"

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = openFile(path.c_str(), "rb");
    if (!file) return false;
    char block[1 << 16];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    // fread gives 0 at the end and on an error alike; the stream tells which, and must be asked
    // before it is closed.
    bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}
