// A small file read whole into memory: the class's known words, the exam
// ladder, a set's record. (Texts are never read this way: they are read a
// block at a time, whatever their size.)
#pragma once

#include <string>

// Appends the file's bytes to `bytes`; false when it cannot be opened or a
// read fails (a folder opens on some systems and then fails to read).
bool readWholeFile(const std::string& path, std::string& bytes);
