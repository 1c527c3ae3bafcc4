// Folders made where there are none, the sizes of regular files, and the kind
// of file a name reaches.
#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/test_files.h"
#include "os/file_system.h"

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

// A path that cannot be made whole (a name too long for any file system)
// leaves none of the folders it made on the way.
TEST(FileSystem, AFolderThatCannotBeMadeLeavesNoneOfItsParents) {
    ScratchDir dir;
    const std::string tooLong(300, 'n');
    for (const std::string& path : {dir.file("a/b/c/" + tooLong), dir.file("a/" + tooLong + "/e")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(makeFolders(path.c_str()));
        EXPECT_FALSE(fileExists(dir.file("a")));
    }
    // Folders that were there before stay.
    ASSERT_TRUE(makeFolders(dir.file("kept").c_str()));
    EXPECT_FALSE(makeFolders(dir.file("kept/x/" + tooLong).c_str()));
    EXPECT_TRUE(fileExists(dir.file("kept")));
    EXPECT_FALSE(fileExists(dir.file("kept/x")));
}

TEST(FileSystem, TellsTheKindOfFileWithoutOpeningIt) {
    ScratchDir dir;
    std::string file = dir.file("x.txt");
    writeBytes(file, "x");
    FileKind kind = kOtherFile;
    EXPECT_TRUE(findFileKind(file.c_str(), kind));
    EXPECT_EQ(kind, kRegularFile);
    EXPECT_TRUE(findFileKind(dir.path().c_str(), kind));
    EXPECT_EQ(kind, kDirectory);
    kind = kOtherFile;
    EXPECT_FALSE(findFileKind(dir.file("none").c_str(), kind));
    EXPECT_FALSE(findFileKind("", kind));
    EXPECT_FALSE(findFileKind(nullptr, kind));
    EXPECT_EQ(kind, kOtherFile);  // untouched when there is no file
#ifndef _WIN32
    // A file that may be written but not read is there all the same.
    chmod(file.c_str(), 0222);
    EXPECT_TRUE(findFileKind(file.c_str(), kind));
    EXPECT_EQ(kind, kRegularFile);
    std::string pipe = dir.file("p.fifo");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_TRUE(findFileKind(pipe.c_str(), kind));  // would hang if it were opened
    EXPECT_EQ(kind, kNamedPipe);
    EXPECT_TRUE(findFileKind("/dev/null", kind));
    EXPECT_EQ(kind, kOtherFile);
#endif
}

}  // namespace
