// Folders made where there are none, and the sizes of regular files.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_files.h"
#include "text/file_system.h"

namespace {

TEST(FileSystem, MakesEveryMissingFolder) {
    ScratchDir dir;
    std::string deep = dir.file("a/b/c");
    EXPECT_TRUE(makeFolders(deep.c_str()));
    writeBytes(deep + "/x.txt", "12345");
    EXPECT_TRUE(fileExists(deep + "/x.txt"));
    // There already, and written with a separator at its end: still a folder.
    EXPECT_TRUE(makeFolders(deep.c_str()));
    EXPECT_TRUE(makeFolders((dir.file("a/b") + "/").c_str()));
    // A file where a folder should be.
    EXPECT_FALSE(makeFolders((deep + "/x.txt").c_str()));
    EXPECT_FALSE(makeFolders((deep + "/x.txt/d").c_str()));
    EXPECT_FALSE(makeFolders(""));

    uint64_t size = 0;
    EXPECT_TRUE(regularFileSize((deep + "/x.txt").c_str(), size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(regularFileSize(deep.c_str(), size));
    EXPECT_FALSE(regularFileSize((deep + "/none").c_str(), size));
}

}  // namespace
