/*
 * Checks how a path is split at its last separator into a file name and a directory. Tables of
 * paths run through expectSplits, which calls both functions with a given separator and compares
 * the two parts. The separator itself belongs to neither part, and an empty part must be a null
 * text. Further cases cover the default separator, a null path, double-byte text and joining a
 * directory back to a name.
 */
#include "text/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes a null text comparable as "". That hides the difference between null and empty, so tests
// that care about it look at text() directly.
std::string str(const String& s) { return s.text() ? s.text() : ""; }

// An empty expected part stands for a null text, not just for one of length zero.
struct PathCase {
    const char* path;
    const char* fileName;
    const char* directory;
};

// The table in its backslash form, which every platform can split.
const PathCase kBackslashCases[] = {
    {"C:\\dir\\name.txt", "name.txt", "C:\\dir"},
    {"C:\\a\\b\\c", "c", "C:\\a\\b"},
    {"C:\\name.txt", "name.txt", "C:"},
    {"C:\\dir\\", "", "C:\\dir"},
    {"\\name.txt", "name.txt", ""},
    {"name.txt", "name.txt", ""},
    {"C:/dir/name.txt", "C:/dir/name.txt", ""},
    {"", "", ""},
};

// The same table with "/" as the separator, as POSIX paths are split.
const PathCase kSlashCases[] = {
    {"/home/dir/name.txt", "name.txt", "/home/dir"},
    {"/a/b/c", "c", "/a/b"},
    {"/name.txt", "name.txt", ""},
    {"dir/", "", "dir"},
    {"name.txt", "name.txt", ""},
    {"C:\\dir\\name.txt", "C:\\dir\\name.txt", ""},
    {"", "", ""},
};

void expectSplits(const PathCase* cases, size_t count, char separator) {
    for (size_t i = 0; i < count; ++i) {
        const PathCase& c = cases[i];
        SCOPED_TRACE(c.path);
        String fileName = fileNamePart(c.path, separator);
        String directory = directoryPart(c.path, separator);
        EXPECT_EQ(str(fileName), c.fileName);
        EXPECT_EQ(str(directory), c.directory);
        // str() has turned null into "", so the comparisons above cannot tell whether an empty
        // part is really null.
        if (!*c.fileName) { EXPECT_EQ(fileName.text(), nullptr); }
        if (!*c.directory) { EXPECT_EQ(directory.text(), nullptr); }
    }
}

TEST(PathParts, BackslashTable) {
    expectSplits(kBackslashCases, sizeof kBackslashCases / sizeof *kBackslashCases, '\\');
}

TEST(PathParts, SlashTable) {
    expectSplits(kSlashCases, sizeof kSlashCases / sizeof *kSlashCases, '/');
}

TEST(PathParts, ThePlatformSeparatorIsTheDefault) {
#ifdef _WIN32
    expectSplits(kBackslashCases, sizeof kBackslashCases / sizeof *kBackslashCases, kPathSeparator);
    EXPECT_EQ(str(fileNamePart("C:\\dir\\name.txt")), "name.txt");
#else
    EXPECT_EQ(kPathSeparator, '/');
    EXPECT_EQ(str(fileNamePart("/home/dir/name.txt")), "name.txt");
    EXPECT_EQ(str(directoryPart("/home/dir/name.txt")), "/home/dir");
#endif
}

TEST(PathParts, NullIsEmpty) {
    EXPECT_EQ(fileNamePart(nullptr, '\\').text(), nullptr);
    EXPECT_EQ(directoryPart(nullptr, '\\').text(), nullptr);
}

TEST(PathParts, ASecondByteEqualToTheSeparatorSplits) {
    // GBK 0x95 0x5C: the second byte of this double-byte character is a backslash.
    const char* path = "C:\\d\x95\\x.txt";
    // The search goes byte by byte, so the character is cut in two and the directory ends in a
    // lone 0x95.
    EXPECT_EQ(str(fileNamePart(path, '\\')), "x.txt");
    EXPECT_EQ(str(directoryPart(path, '\\')), "C:\\d\x95");
}

// The directory of a file in the root is "C:" without its backslash. A caller that adds "\\" and a
// name therefore gets one separator, not two.
TEST(PathParts, ARootDirectoryJoinsBackIntoARootPath) {
    String directory = directoryPart("C:\\lexorin.exe", '\\');
    EXPECT_EQ(str(directory), "C:");
    EXPECT_EQ(str(directory + "\\Grade_4.txt"), "C:\\Grade_4.txt");
}

}  // namespace
