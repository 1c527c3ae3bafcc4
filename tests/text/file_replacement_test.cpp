// Files written whole or not at all: the target keeps its old bytes until the
// new ones are complete and put in place, nothing is left beside it, what
// ended processes left is cleared, and one run at a time holds a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "os/file_replacement_platform.h"
#include "os/file_system.h"
#include "os/folder_lock.h"
#include "tests/test_files.h"
#include "text/file_replacement.h"
#include "text/text_file.h"

namespace {

namespace fs = std::filesystem;

// The ways a replacement can end. For kDestroyed the test calls neither putInPlace nor discard, so
// the cleaning up is left to the destructor.
enum class Ending { kPutInPlace, kDiscarded, kDestroyed };

TEST(FileReplacement, TheTargetChangesOnlyWhenTheNewFileIsPutInPlace) {
    for (Ending ending : {Ending::kPutInPlace, Ending::kDiscarded, Ending::kDestroyed}) {
        for (bool existed : {true, false}) {
            // Numbers the six cases from 0 to 5: 3, for example, is kDiscarded with a target that
            // existed.
            SCOPED_TRACE(static_cast<int>(ending) * 2 + existed);
            ScratchDir dir;
            std::string target = dir.file("report.json");
            if (existed) writeBytes(target, "old");
            {
                // The inner block ends this object's life before the folder is listed, so the
                // checks below see what is left after its destructor.
                FileReplacement file;
                ASSERT_TRUE(file.prepare(target));
                EXPECT_NE(file.path(), target);
                // Beside the target, named for what it is.
                EXPECT_EQ(fs::path(file.path()).parent_path(), fs::path(target).parent_path());
                // rfind from position 0 can match only at the start, so this tests a prefix. The
                // rest of the name varies.
                EXPECT_EQ(fs::path(file.path()).filename().string().rfind("report.json.lexorin-temp-", 0), 0u);
                writeBytes(file.path(), "new");
                // With the new bytes already written, a missing target must still be missing and
                // an old one must still hold its old bytes.
                EXPECT_EQ(fileExists(target), existed);
                if (existed) {
                    EXPECT_EQ(readBytes(target), "old");
                }
                if (ending == Ending::kPutInPlace) {
                    EXPECT_TRUE(file.putInPlace(true));
                }
                if (ending == Ending::kDiscarded) file.discard();
            }
            // One name remains if there was a target before or the new file took its place.
            // Otherwise the folder must be empty again.
            EXPECT_EQ(namesIn(dir.path()), (existed || ending == Ending::kPutInPlace ? std::set<std::string>{"report.json"}
                                                                                      : std::set<std::string>{}));
            if (ending == Ending::kPutInPlace) {
                EXPECT_EQ(readBytes(target), "new");
            } else if (existed) {
                EXPECT_EQ(readBytes(target), "old");
            }
        }
    }
}

TEST(FileReplacement, AFolderIsNoTarget) {
    for (PipeOrDevice pipes : {PipeOrDevice::kWrite, PipeOrDevice::kRefuse}) {
        ScratchDir dir;
        fs::create_directory(dir.file("page.htm"));
        FileReplacement file;
        EXPECT_FALSE(file.prepare(dir.file("page.htm"), pipes));
        EXPECT_EQ(file.refusal(), TargetRefusal::kFolder);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"page.htm"});
    }
}

TEST(FolderLock, AFolderIsNoLock) {
    ScratchDir dir;
    fs::create_directory(dir.file(".lexorin-lock"));
    FolderLock lock;
    EXPECT_EQ(lock.take(dir.path()), FolderLock::kNotAFile);
    EXPECT_TRUE(fs::is_directory(dir.file(".lexorin-lock")));
}

#ifdef _WIN32
// A name that Windows takes for a device in every folder (NUL, CON, COM1,
// with any extension) is a device under an output's name too.
TEST(FileReplacement, ADeviceNameIsADevice) {
    ScratchDir dir;
    for (const char* name : {"nul.htm", "NUL", "con.level4.txt", "Com1.other.txt", "aux .txt"}) {
        SCOPED_TRACE(name);
        FileReplacement refused;
        EXPECT_FALSE(refused.prepare(dir.file(name), PipeOrDevice::kRefuse));
        EXPECT_EQ(refused.refusal(), TargetRefusal::kPipeOrDevice);
        FileReplacement written;
        ASSERT_TRUE(written.prepare(dir.file(name), PipeOrDevice::kWrite));
        EXPECT_EQ(written.path(), dir.file(name));
    }
    for (const char* name : {"null.htm", "console.txt", "com10.txt", "lpt0.txt", "nul-2.htm"}) {
        SCOPED_TRACE(name);
        FileReplacement file;
        ASSERT_TRUE(file.prepare(dir.file(name), PipeOrDevice::kRefuse));
        EXPECT_NE(file.path(), dir.file(name));
    }
    EXPECT_TRUE(namesIn(dir.path()).empty());
}
#endif

// All three are prepared and written before any is put in place, and the targets are read in
// between to show that they still hold the old bytes. Three names at the end mean no temporary is
// left.
TEST(FileReplacement, ASetIsPutInPlaceTogether) {
    ScratchDir dir;
    FileReplacement files[3];
    FileReplacement* set[3];
    for (int k = 0; k < 3; ++k) {
        std::string target = dir.file("t" + std::to_string(k));
        writeBytes(target, "old");
        ASSERT_TRUE(files[k].prepare(target));
        writeBytes(files[k].path(), "new" + std::to_string(k));
        set[k] = &files[k];
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(readBytes(dir.file("t" + std::to_string(k))), "old");
    EXPECT_TRUE(putInPlaceTogether(set, 3));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(readBytes(dir.file("t" + std::to_string(k))), "new" + std::to_string(k));
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);
}

// What an ended process of this machine left goes; the files of running
// processes, of other machines, and other names stay.
TEST(FileReplacement, StaleTemporariesOfEndedProcessesAreRemoved) {
    ScratchDir dir;
    const std::string machine = replacement::thisMachine();
    // Above any process number the system gives out, and odd (Windows gives only multiples of 4).
    const std::string ended = "4194305";
    // The test's own process is certainly running, so a temporary with its number must be kept.
    const std::string running = std::to_string(replacement::thisProcess());
    // Each name misses one condition for removal: its process is running, its machine is another
    // one, its process part is no number, or it lacks the marker with its numbers.
    const std::set<std::string> kept = {
        "a.htm.lexorin-temp-" + running + "-1-" + machine,
        "a.htm.lexorin-temp-" + ended + "-1-othermachine",
        "a.htm.lexorin-temp-x-1-" + machine,
        "a.htm",
        "notes.lexorin-temp.txt",
    };
    // The second name has nothing in front of the marker and must be recognised all the same.
    const std::set<std::string> stale = {
        "a.htm.lexorin-temp-" + ended + "-1-" + machine,
        "lexorin-temp-" + ended + "-7-" + machine,
    };
    for (const std::set<std::string>* names : {&kept, &stale})
        for (const std::string& name : *names) writeBytes(dir.file(name), "x");
    removeStaleTemporaries(dir.path());
    EXPECT_EQ(namesIn(dir.path()), kept);
}

TEST(FileReplacement, AScratchFileLeavesNothingBehind) {
    ScratchDir dir;
    std::string report = dir.file("r.json");
    // The stream is both written and read, and C requires a repositioning such as rewind between
    // the two.
    std::FILE* scratch = openScratchFileBeside(report);
    ASSERT_NE(scratch, nullptr);
    ASSERT_GE(std::fputs("entries", scratch), 0);
    std::rewind(scratch);
    // Eight zeroed bytes for the seven of "entries", so the last one ends the string for the
    // comparison.
    char back[8] = {};
    EXPECT_EQ(std::fread(back, 1, 7, scratch), 7u);
    EXPECT_STREQ(back, "entries");
    std::fclose(scratch);
    // Checked after fclose, the point by which the scratch file must have gone from the folder.
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(FolderLock, OneRunAtATimeHoldsAFolder) {
    ScratchDir dir;
    {
        FolderLock first;
        ASSERT_EQ(first.take(dir.path()), FolderLock::kTaken);
        FolderLock second;
        EXPECT_EQ(second.take(dir.path()), FolderLock::kBusy);
    }
    // Released and removed at the end.
    EXPECT_TRUE(namesIn(dir.path()).empty());
    FolderLock again;
    EXPECT_EQ(again.take(dir.path()), FolderLock::kTaken);
}

#ifndef _WIN32
// A lock is a regular file the run makes or finds: whatever else stands
// under its name is not followed, opened or replaced, and the run is refused.
TEST(FolderLock, OnlyARegularFileIsALock) {
    enum Made { kFolder, kDanglingLink, kLinkToFile, kPipe, kDevice };
    for (Made made : {kFolder, kDanglingLink, kLinkToFile, kPipe, kDevice}) {
        SCOPED_TRACE(static_cast<int>(made));
        ScratchDir dir, outside;
        std::string lock = dir.file(".lexorin-lock"), reached = outside.file("notes.txt");
        writeBytes(reached, "notes");
        switch (made) {
            case kFolder: ASSERT_TRUE(fs::create_directory(lock)); break;
            case kDanglingLink: ASSERT_EQ(symlink(outside.file("made").c_str(), lock.c_str()), 0); break;
            case kLinkToFile: ASSERT_EQ(symlink(reached.c_str(), lock.c_str()), 0); break;
            case kPipe: ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); break;
            case kDevice:
                if (mknod(lock.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) GTEST_SKIP() << "no device can be made here";
                break;
        }
        FolderLock taken;
        EXPECT_EQ(taken.take(dir.path()), FolderLock::kNotAFile);
        EXPECT_EQ(readBytes(reached), "notes");
        EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"notes.txt"});
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{".lexorin-lock"});
    }
}

// The temporary file is opened by its name after it was made: a link that
// someone put under that name meanwhile is not followed.
TEST(FileReplacement, TheTemporaryFileIsNeverOpenedThroughALink) {
    ScratchDir dir, outside;
    std::string notes = outside.file("notes.txt");
    writeBytes(notes, "my notes");
    FileReplacement file;
    ASSERT_TRUE(file.prepare(dir.file("t.htm"), PipeOrDevice::kRefuse));
    ASSERT_EQ(unlink(file.path().c_str()), 0);
    ASSERT_EQ(symlink(notes.c_str(), file.path().c_str()), 0);
    TextWriter writer;
    EXPECT_FALSE(openPrepared(writer, file));
    EXPECT_EQ(openMadeFile(file.path().c_str()), nullptr);
    EXPECT_EQ(readBytes(notes), "my notes");
}

TEST(FolderLock, AFolderWhereNoLockCanBeMadeIsNotTaken) {
    // Not even root makes a file in /proc/self.
    FolderLock taken;
    EXPECT_EQ(taken.take("/proc/self"), FolderLock::kNotTaken);
}

// Windows paths are held to 260 bytes in all.
TEST(FileReplacement, ALongNameStillGetsATemporaryNameThatFits) {
    ScratchDir dir;
    std::string target = dir.file(std::string(250, 'n') + ".htm");
    writeBytes(target, "old");
    FileReplacement file;
    ASSERT_TRUE(file.prepare(target));
    EXPECT_LE(fs::path(file.path()).filename().string().size(), 255u);
    writeBytes(file.path(), "new");
    ASSERT_TRUE(file.putInPlace());
    EXPECT_EQ(readBytes(target), "new");
}

TEST(FileReplacement, PermissionsAreKept) {
    ScratchDir dir;
    std::string real = dir.file("real.csv");
    writeBytes(real, "old");
    chmod(real.c_str(), 0640);
    FileReplacement file;
    ASSERT_TRUE(file.prepare(real));
    writeBytes(file.path(), "new");
    ASSERT_TRUE(file.putInPlace());
    EXPECT_EQ(readBytes(real), "new");
    struct stat info;
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// What stands under the target's name decides: a link is replaced itself,
// never followed (what it reaches stays as it was); a folder is refused; a
// pipe or a device is written as it is when the user named it, and refused
// in a folder of the run's own names.
TEST(FileReplacement, WhatStandsUnderTheName) {
    enum Made { kLinkToFile, kDanglingLink, kLinkToFolder, kPipe, kLinkToPipe, kDevice, kFolder };
    struct Case {
        Made made;
        PipeOrDevice pipes;
        bool prepared;
        TargetRefusal refusal;
        bool direct;  // written as it is, no temporary file
    } cases[] = {
        {kLinkToFile, PipeOrDevice::kWrite, true, TargetRefusal::kNone, false},
        {kLinkToFile, PipeOrDevice::kRefuse, true, TargetRefusal::kNone, false},
        {kDanglingLink, PipeOrDevice::kRefuse, true, TargetRefusal::kNone, false},
        {kLinkToFolder, PipeOrDevice::kRefuse, true, TargetRefusal::kNone, false},
        {kPipe, PipeOrDevice::kWrite, true, TargetRefusal::kNone, true},
        {kPipe, PipeOrDevice::kRefuse, false, TargetRefusal::kPipeOrDevice, false},
        {kLinkToPipe, PipeOrDevice::kWrite, true, TargetRefusal::kNone, true},
        {kLinkToPipe, PipeOrDevice::kRefuse, true, TargetRefusal::kNone, false},
        {kDevice, PipeOrDevice::kWrite, true, TargetRefusal::kNone, true},
        {kDevice, PipeOrDevice::kRefuse, false, TargetRefusal::kPipeOrDevice, false},
        {kFolder, PipeOrDevice::kWrite, false, TargetRefusal::kFolder, false},
        {kFolder, PipeOrDevice::kRefuse, false, TargetRefusal::kFolder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.made) * 2 + static_cast<int>(c.pipes));
        ScratchDir dir, outside;
        std::string target = dir.file("t.htm"), reached = outside.file("notes.txt");
        writeBytes(reached, "notes");
        ASSERT_EQ(mkfifo(outside.file("pipe").c_str(), 0600), 0);
        switch (c.made) {
            case kLinkToFile: ASSERT_EQ(symlink(reached.c_str(), target.c_str()), 0); break;
            case kDanglingLink: ASSERT_EQ(symlink(outside.file("none/x").c_str(), target.c_str()), 0); break;
            case kLinkToFolder: ASSERT_EQ(symlink(outside.path().c_str(), target.c_str()), 0); break;
            case kPipe: ASSERT_EQ(mkfifo(target.c_str(), 0600), 0); break;
            case kLinkToPipe: ASSERT_EQ(symlink(outside.file("pipe").c_str(), target.c_str()), 0); break;
            case kDevice:
                // A character device of its own where the tests may make one;
                // else a link to /dev/null stands in for it.
                if (mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                    if (c.pipes == PipeOrDevice::kRefuse) continue;  // a link is replaced, as above
                    ASSERT_EQ(symlink("/dev/null", target.c_str()), 0);
                }
                break;
            case kFolder: ASSERT_TRUE(fs::create_directory(target)); break;
        }
        FileReplacement file;
        ASSERT_EQ(file.prepare(target, c.pipes), c.prepared);
        EXPECT_EQ(file.refusal(), c.refusal);
        if (c.prepared) {
            EXPECT_EQ(file.path() == target, c.direct);
            if (!c.direct) {
                writeBytes(file.path(), "new");
                ASSERT_TRUE(file.putInPlace());
                EXPECT_FALSE(fs::is_symlink(target));
                EXPECT_EQ(readBytes(target), "new");
            }
        }
        // Nothing outside was followed into, made or written.
        EXPECT_EQ(readBytes(reached), "notes");
        EXPECT_EQ(namesIn(outside.path()), (std::set<std::string>{"notes.txt", "pipe"}));
        if (!c.prepared || c.direct) {
            std::set<std::string> left = namesIn(dir.path());
            EXPECT_EQ(left, std::set<std::string>{"t.htm"});
        }
    }
}

// A pipe cannot be swapped for a finished file, so path() is the pipe itself and putInPlace has
// nothing to move. The test does not open it, since opening a pipe for writing waits for a reader.
TEST(FileReplacement, APipeIsWrittenAsItIs) {
    ScratchDir dir;
    std::string pipe = dir.file("p.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    FileReplacement file;
    ASSERT_TRUE(file.prepare(pipe));
    EXPECT_EQ(file.path(), pipe);
    EXPECT_TRUE(file.putInPlace());
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"p.json"});
    EXPECT_TRUE(fs::is_fifo(pipe));
}
#endif

}  // namespace
