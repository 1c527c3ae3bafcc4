// What stands in a folder of outputs under an output's name, or under the
// name of its lock, is never followed, opened or written through: a link is
// replaced by the new file, a pipe, a device or a folder fails its text with
// the reason, and a lock that is no regular file, or cannot be taken, refuses
// the run. The report, the words file and a merged report replace a link the
// same way. A run with too few files to grade one text says so and ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/guarded_run.h"
#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> Args;


GuardedRun runFor(const Args& args, int seconds = 20) {
    GuardOptions options;
    options.timeLimitSeconds = seconds;
    return runGuarded(args, options);
}

// What a test puts under a name before the run.
enum class Standing { kLinkToFile, kDanglingLink, kLinkToNull, kPipe, kDevice, kFolder };

const char* nameOf(Standing standing) {
    switch (standing) {
        case Standing::kLinkToFile: return "a link to a file outside";
        case Standing::kDanglingLink: return "a dangling link";
        case Standing::kLinkToNull: return "a link to /dev/null";
        case Standing::kPipe: return "a named pipe";
        case Standing::kDevice: return "a character device";
        case Standing::kFolder: return "a folder";
    }
    return "";
}

// Puts it there; false when this system does not let the tests make it.
bool put(Standing standing, const std::string& path, const std::string& outsideFile, const std::string& nowhere) {
    switch (standing) {
        case Standing::kLinkToFile: return symlink(outsideFile.c_str(), path.c_str()) == 0;
        case Standing::kDanglingLink: return symlink(nowhere.c_str(), path.c_str()) == 0;
        case Standing::kLinkToNull: return symlink("/dev/null", path.c_str()) == 0;
        case Standing::kPipe: return mkfifo(path.c_str(), 0600) == 0;
        case Standing::kDevice: return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
        case Standing::kFolder: return fs::create_directory(path);
    }
    return false;
}

bool isCharDevice(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

TEST(OutFolder, NothingUnderAnOutputsNameIsFollowedOrWrittenThrough) {
    struct Case {
        Standing standing;
        const char* suffix;  // of the first text's output where it stands
        const char* reason;  // "" when the text is graded, the link replaced
    } cases[] = {
        {Standing::kLinkToFile, ".htm", ""},
        {Standing::kLinkToFile, ".level4.txt", ""},
        {Standing::kDanglingLink, ".other.txt", ""},
        {Standing::kLinkToNull, ".level6.txt", ""},
        {Standing::kPipe, ".htm", " 是管道或设备，不是普通文件，输出不会写进去。"},
        {Standing::kDevice, ".level4.txt", " 是管道或设备，不是普通文件，输出不会写进去。"},
        {Standing::kFolder, ".htm", " 是一个文件夹，不能作为输出文件。"},
        {Standing::kFolder, ".report.htm", " 是一个文件夹，不能作为输出文件。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.standing)) + " as t" + c.suffix);
        ScratchDir dir, outside;
        std::string out = dir.file("out"), notes = outside.file("notes.txt"), nowhere = outside.file("none/made.txt");
        writeBytes(notes, "my notes\n");
        writeBytes(dir.file("t.txt"), "Read the book\n");
        writeBytes(dir.file("u.txt"), "Abandon the zyzzyva\n");
        fs::create_directory(out);
        std::string blocked = out + "/t" + c.suffix;
        if (!put(c.standing, blocked, notes, nowhere)) {
            ASSERT_EQ(c.standing, Standing::kDevice);
            continue;  // no device can be made here: the link to /dev/null stands for one
        }
        // A page of a summary report for the report page's case.
        std::string report = out + (std::string(c.suffix) == ".report.htm" ? "/summary.htm" : "/r.json");
        GuardedRun run = runFor({"--report", report, "--out", out, dir.file("t.txt"), dir.file("u.txt")});
        ASSERT_FALSE(run.timedOut);

        // Nothing outside the folder was followed into, written or made.
        EXPECT_EQ(readBytes(notes), "my notes\n");
        EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"notes.txt"});
        EXPECT_TRUE(isCharDevice("/dev/null"));
        // The other text is graded whatever stands under the first one's names.
        EXPECT_NE(readBytes(out + "/u.other.txt").find("zyzzyva"), std::string::npos);
        EXPECT_EQ(namesIn(out).count(".lexorin-lock"), 0u);
        for (const std::string& name : namesIn(out)) EXPECT_EQ(name.find(".lexorin-temp-"), std::string::npos) << name;

        if (!*c.reason) {
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            EXPECT_FALSE(fs::is_symlink(blocked));
            EXPECT_TRUE(fs::is_regular_file(blocked));
            EXPECT_NE(readBytes(out + "/t.level4.txt").find("read"), std::string::npos);
            continue;
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find(dir.file("t.txt") + "：" + blocked + c.reason + "\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("2 篇文本中 1 篇完成，1 篇失败。"), std::string::npos) << run.errors;
        // What stood there still does, and none of the text's files were put beside it.
        EXPECT_EQ(fs::symlink_status(blocked).type(), c.standing == Standing::kPipe     ? fs::file_type::fifo
                                                      : c.standing == Standing::kDevice ? fs::file_type::character
                                                                                        : fs::file_type::directory);
        EXPECT_FALSE(fileExists(out + "/t.level6.txt"));
        if (report.size() > 5 && report.substr(report.size() - 5) == ".json") {
            nlohmann::json failed = nlohmann::json::parse(readBytes(report))["failed"];
            ASSERT_EQ(failed.size(), 1u) << failed;
            EXPECT_EQ(failed[0]["name"], "t.txt");
            EXPECT_EQ(failed[0]["reason"], blocked + c.reason);
        }
    }
}

// A lock that is no regular file, or cannot be taken, refuses the whole run:
// two runs unlocked in one folder would mix their sets of files.
TEST(OutFolder, ARunThatCannotTakeTheLockIsRefused) {
    const char kNotAFile[] = " 里的 .lexorin-lock 不是普通文件（而是文件夹、链接、管道或设备），不能用作文件夹的锁，没有写入任何文件。请移走它后再试。\n";
    for (Standing standing : {Standing::kFolder, Standing::kDanglingLink, Standing::kLinkToFile, Standing::kPipe,
                              Standing::kDevice, Standing::kLinkToNull}) {
        SCOPED_TRACE(nameOf(standing));
        ScratchDir dir, outside;
        std::string out = dir.file("out"), notes = outside.file("notes.txt"), nowhere = outside.file("made");
        writeBytes(notes, "my notes\n");
        writeBytes(dir.file("t.txt"), "Read the book\n");
        fs::create_directory(out);
        if (!put(standing, out + "/.lexorin-lock", notes, nowhere)) continue;  // no device here
        GuardedRun run = runFor({"--out", out, dir.file("t.txt")});
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, "文件夹 " + out + kNotAFile);
        EXPECT_EQ(namesIn(out), std::set<std::string>{".lexorin-lock"});
        EXPECT_EQ(readBytes(notes), "my notes\n");
        EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"notes.txt"});
    }
    // A folder where no file can be made, not even by root; and where the
    // tests may mount one, a file system with no inode left.
    ScratchDir dir;
    writeBytes(dir.file("t.txt"), "Read the book\n");
    std::string full = dir.file("full");
    fs::create_directory(full);
    bool mounted = mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k,nr_inodes=8") == 0;
    if (mounted) {
        for (int k = 0; k < 100; ++k) {
            int file = open((full + "/f" + std::to_string(k)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (file < 0) break;
            close(file);
        }
    } else {
        std::cout << "[ SKIPPED  ] no inode left: no small file system can be mounted here (needs root)\n";
    }
    for (const std::string& folder : mounted ? Args{"/proc/self", full} : Args{"/proc/self"}) {
        SCOPED_TRACE(folder);
        GuardedRun run = runFor({"--out", folder, dir.file("t.txt")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, "无法锁定文件夹 " + folder + "：锁文件 .lexorin-lock 无法创建，或文件系统不支持加锁。"
                              "为免两次运行写乱同一文件夹，没有写入任何文件。\n");
    }
    if (mounted) umount2(full.c_str(), MNT_DETACH);
}

// The report, the words file and a merged report that the user names replace
// a link under that name too, and leave what it reaches alone; a folder there
// is named; a pipe is written as it is (as /dev/stdout is).
TEST(OutFolder, TheReportWordsAndMergedReportReplaceALink) {
    ScratchDir dir, outside;
    std::string notes = outside.file("notes.txt");
    writeBytes(notes, "my notes\n");
    writeBytes(dir.file("t.txt"), "Read the book abandon\n");
    std::string report = dir.file("r.json"), words = dir.file("w.csv"), merged = dir.file("m.json"),
                classicReport = dir.file("c.json");
    for (const std::string& link : {report, words, merged, classicReport}) ASSERT_EQ(symlink(notes.c_str(), link.c_str()), 0);
    GuardedRun run = runFor({"--report", report, "--words", words, "--out", dir.file("out"), dir.file("t.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    run = runFor({"--merge", merged, report});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    run = runFor({"--report", classicReport, dir.file("t.txt"), dir.file("4"), dir.file("6"), dir.file("o"), dir.file("p.htm")});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readBytes(notes), "my notes\n");
    for (const std::string& written : {report, words, merged, classicReport}) {
        SCOPED_TRACE(written);
        EXPECT_FALSE(fs::is_symlink(written));
        EXPECT_NE(readBytes(written), "my notes\n");
    }
    EXPECT_TRUE(nlohmann::json::accept(readBytes(merged)));
    // A link to a pipe or a device that the user names is written through.
    std::string toStdout = dir.file("stdout.json");
    ASSERT_EQ(symlink("/dev/stdout", toStdout.c_str()), 0);
    ProgramRun piped = runProgram({"--report", toStdout, dir.file("t.txt"), dir.file("4"), dir.file("6"),
                                   dir.file("o"), dir.file("p.htm")});
    EXPECT_EQ(piped.exitCode, 0) << piped.errors;
    EXPECT_TRUE(nlohmann::json::accept(piped.output)) << piped.output;
    EXPECT_TRUE(fs::is_symlink(toStdout));
    piped = runProgram({"--report", toStdout, "--out", dir.file("out"), dir.file("t.txt")});
    EXPECT_EQ(piped.exitCode, 0) << piped.errors;
    EXPECT_TRUE(nlohmann::json::accept(piped.output)) << piped.output;

    std::string folder = dir.file("folder.json");
    fs::create_directory(folder);
    run = runFor({"--report", folder, "--out", dir.file("out"), dir.file("t.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(folder + " 是一个文件夹，不能作为输出文件。\n"), std::string::npos) << run.errors;
    run = runFor({"--merge", folder, report});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, folder + " 是一个文件夹，不能作为输出文件。\n");
}

// With fewer files free than one text holds (its input and four outputs, and
// a JSON report's scratch file), every text would wait for ever for files no
// other worker gives back: the run says so and ends with 1, writing nothing.
// Besides standard input, output and error the run holds two files in DIR
// for all its length: the folder's lock and its mark (run_files.h).
//
// A program built with the sanitizers needs files of its own when it checks
// an object's dynamic type (a pipe through which it tests whether memory can
// be read, and what it opens to tell the type): with none to spare it reports
// a fault that is not there. There, the runs with just enough files are left
// to the plain build; the refusals are checked in every build.
#if defined(__SANITIZE_ADDRESS__)
const bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif
#else
const bool kSanitized = false;
#endif

TEST(OutFolder, TooFewFilesForOneTextIsSaidAndEnds) {
    struct Case {
        long limit;
        bool json;
        int exitCode;
    } cases[] = {{9, false, 1}, {10, true, 1}, {10, false, 0}, {11, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + (c.json ? " with a JSON report" : ""));
        if (kSanitized && c.exitCode == 0) continue;
        ScratchDir dir;
        Args args = {"--out", dir.file("out")};
        if (c.json) args.insert(args.begin(), {"--report", dir.file("r.json")});
        for (const char* name : {"a", "b", "c"}) {
            writeBytes(dir.file(name) + ".txt", "Read the book\n");
            args.push_back(dir.file(name) + ".txt");
        }
        GuardOptions limited;
        limited.timeLimitSeconds = 30;
        limited.openFileLimit = c.limit;
        GuardedRun run = runGuarded(args, limited);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        if (c.exitCode == 0) {
            EXPECT_EQ(run.errors, "3 篇文本全部完成。\n");
            continue;
        }
        std::string need = c.json ? "6" : "5";
        EXPECT_NE(run.errors.find("分级一篇文本至少要 " + need + " 个，无法运行。请放宽限制（例如 ulimit -n）后再试。\n"),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(namesIn(dir.file("out")), std::set<std::string>{});
    }
}

}  // namespace
