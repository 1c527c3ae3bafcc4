// Small file helpers for the tests: a scratch folder per test, whole-file
// reads and writes in binary, and the fixtures folder.
#pragma once

#include <set>
#include <string>

// A fresh, empty folder that is removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// The names of what stands in a folder (files, folders, links), without its path.
std::set<std::string> namesIn(const std::string& folder);
// A folder of the source tree, such as "tests/fixtures".
std::string sourcePath(const std::string& relative);

// A well-formed UTF-8 text in UTF-16 of either byte order, with no byte
// order mark: what Notepad saves as "Unicode" after its mark.
std::string utf16Of(const std::string& utf8, bool bigEndian);
