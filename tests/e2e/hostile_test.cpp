// The built program against faults and hostile paths: a full disk, missing and
// read-only places, directories where files belong, and outputs that are the
// input or one another. Each run must end by itself, with its one-line message
// and exit code, and leave every file it was not asked to write as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/guarded_run.h"
#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> Args;

const char kDone[] = "任务顺利完成！\n";
const char kInputFailed[] = "无法打开输入文件。\n";
const char kOutputFailed[] = "无法打开输出文件。\n";
const char kWriteFailed[] = "无法写入输出文件。\n";
const char kListsMissing[] = "无法打开词典文件，请检查Grade_4.txt和Grade_6.txt是否存在。\n";
const char kUsage[] = "用法：lexorin [--report 报告文件] [--words 词表文件] 输入文件 四级词汇输出 六级词汇输出 其它词汇输出 Html文件输出\n"
    "      lexorin [--report 报告文件] [--words 词表文件] [--jobs 线程数] --out 输出文件夹 输入文件...\n"
    "      lexorin --merge 合并报告.json 报告.json...\n";
// An output refused at its check, named ("%s"), then the usage.
const std::string kOutputRefused = std::string("%s：无法打开输出文件。\n") + kUsage;

// Every output has something to write, so that each one's failure shows.
const char kInput[] = "Read  & abandon qwerty\n";
const char* const kWritten[] = {
    "read\r\n", "abandon\r\n", "qwerty\r\n",
    "Read&nbsp;&nbsp;&amp; <font color='#008000'>abandon</font> <font color='#ff0000'>qwerty</font><br>\r\n"};
const char* const kOutputNames[] = {"l4.txt", "l6.txt", "other.txt", "page.htm"};

// A copy of the program with small word lists in bin/, and the user's files in
// texts/: the input and four outputs that exist already, each with old content.
struct Workspace {
    ScratchDir root;
    std::string bin = root.file("bin");
    std::string work = root.file("texts");
    std::string program;
    Args args;  // the input, then the four outputs

    explicit Workspace(bool unprivileged = false) {
        fs::create_directory(bin);
        fs::create_directory(work);
        std::string level4 = "read\nbook\n";
        std::string level6 = "abandon\n";
        program = installProgram(bin, &level4, &level6);
        args.push_back(work + "/in.txt");
        writeBytes(args[0], kInput);
        for (int k = 0; k < 4; ++k) {
            args.push_back(work + "/" + kOutputNames[k]);
            writeBytes(args.back(), "old " + std::to_string(k + 1));
        }
        if (unprivileged) {
            // The unprivileged user may reach the program and write the outputs.
            chmod(root.path().c_str(), 0755);
            chmod(work.c_str(), 0777);
            for (int k = 1; k <= 4; ++k) chmod(args[k].c_str(), 0666);
        }
    }

    GuardedRun run(bool unprivileged = false) const {
        GuardOptions options;
        options.program = program;
        options.unprivileged = unprivileged;
        return runGuarded(args, options);
    }
};

void expectEndedWith(const GuardedRun& run, int exitCode, const std::string& message) {
    EXPECT_FALSE(run.timedOut) << "it hung";
    EXPECT_EQ(run.signal, 0) << "it crashed";
    EXPECT_EQ(run.exitCode, exitCode);
    EXPECT_EQ(run.errors, message);
}

std::string describe(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "nothing" : out;
}

// A case: what it does to the workspace, and how the run must end.
struct Case {
    std::string name;
    std::function<void(Workspace&)> arrange;
    int exitCode;
    std::string message;
    // The outputs (1 to 4) that are written, in full; every other file of
    // texts/ and bin/ must stay as it was.
    std::set<int> written;
    // The argument that the message names: "%s" in it is that argument, "%d"
    // its folder. 0: none.
    int named = 0;
};

void runCase(const Case& c, bool unprivileged = false) {
    SCOPED_TRACE(c.name);
    Workspace w(unprivileged);
    c.arrange(w);
    Snapshot before = snapshot(w.root.path());
    GuardedRun run = w.run(unprivileged);
    if (run.setupFailed) {
        ADD_FAILURE() << "cannot run the program as user 65534 here: no right to change user, or the "
                         "temporary folder is out of that user's reach";
        return;
    }
    std::string message = c.message;
    if (c.named) {
        const std::string& argument = w.args[c.named];
        for (size_t at; (at = message.find("%s")) != std::string::npos;) message.replace(at, 2, argument);
        for (size_t at; (at = message.find("%d")) != std::string::npos;)
            message.replace(at, 2, argument.substr(0, argument.rfind('/')));
    }
    expectEndedWith(run, c.exitCode, message);
    std::set<std::string> expected;
    for (int k : c.written) {
        expected.insert(fs::relative(w.args[k], w.root.path()).string());
        EXPECT_EQ(readBytes(w.args[k]), kWritten[k - 1]) << kOutputNames[k - 1];
    }
    EXPECT_EQ(describe(changedEntries(before, snapshot(w.root.path()))), describe(expected));
}

std::vector<Case> eachOutput(const std::string& name, const std::function<void(Workspace&, int)>& arrange,
                             int exitCode, const std::string& message, bool othersWritten) {
    std::vector<Case> cases;
    for (int k = 1; k <= 4; ++k) {
        std::set<int> written;
        if (othersWritten)
            for (int j = 1; j <= 4; ++j)
                if (j != k) written.insert(j);
        cases.push_back({name + " as output " + std::to_string(k),
                         [arrange, k](Workspace& w) { arrange(w, k); }, exitCode, message, written, k});
    }
    return cases;
}

TEST(Hostile, ANormalRunWritesOnlyItsOutputs) {
    runCase({"all usable", [](Workspace&) {}, 0, kDone, {1, 2, 3, 4}});
}

// A full disk: the other outputs are still written in full, and the run says
// that one could not be.
TEST(Hostile, AnOutputOnAFullDisk) {
    for (const Case& c : eachOutput("/dev/full", [](Workspace& w, int k) { w.args[k] = "/dev/full"; }, 3,
                                    kWriteFailed, true))
        runCase(c);
}

// An output that fails its check ends the batch run before anything is
// graded: the output named with why, the usage text, and every file as it was.
TEST(Hostile, AnOutputInAFolderThatDoesNotExist) {
    for (const Case& c : eachOutput(
             "a missing folder", [](Workspace& w, int k) { w.args[k] = w.work + "/no-such-folder/out.txt"; }, 2,
             std::string("文件夹 %d 不存在，无法写入 %s。\n") + kUsage, false))
        runCase(c);
}

// Root may write any file whatever its mode bits, so the tests, which CI runs
// as root, run the program as an unprivileged user (65534) here.
TEST(Hostile, AReadOnlyOutput) {
    for (const Case& c : eachOutput(
             "a read-only file", [](Workspace& w, int k) { chmod(w.args[k].c_str(), 0444); }, 2, kOutputRefused,
             false))
        runCase(c, true);
}

// A sysfs file without write bits refuses writing to everyone, root included.
TEST(Hostile, AnOutputNotEvenRootCanWrite) {
    const std::string locked = "/sys/devices/system/cpu/online";
    if (!fileExists(locked)) GTEST_SKIP() << locked << " is not there";
    std::string content = readBytes(locked);
    for (const Case& c : eachOutput("a sysfs file", [locked](Workspace& w, int k) { w.args[k] = locked; }, 2,
                                    kOutputRefused, false))
        runCase(c);
    EXPECT_EQ(readBytes(locked), content);
}

TEST(Hostile, DirectoriesAndUnreadableFilesWhereFilesBelong) {
    Case cases[] = {
        {"the input is a directory",
         [](Workspace& w) {
             w.args[0] = w.work + "/folder";
             fs::create_directory(w.args[0]);
         },
         1, kInputFailed, {}},
        {"the level-4 list is a directory",
         [](Workspace& w) {
             fs::remove(w.bin + "/Grade_4.txt");
             fs::create_directory(w.bin + "/Grade_4.txt");
         },
         1, kListsMissing, {}},
        {"the level-6 list is a directory",
         [](Workspace& w) {
             fs::remove(w.bin + "/Grade_6.txt");
             fs::create_directory(w.bin + "/Grade_6.txt");
         },
         1, kListsMissing, {}},
    };
    for (const Case& c : cases) runCase(c);
    for (const Case& c : eachOutput(
             "a directory",
             [](Workspace& w, int k) {
                 w.args[k] = w.work + "/folder";
                 fs::create_directory(w.args[k]);
             },
             2, std::string("%s 是一个文件夹，不能作为输出文件。\n") + kUsage, false))
        runCase(c);
}

TEST(Hostile, AWordListThatCannotBeRead) {
    for (const char* list : {"Grade_4.txt", "Grade_6.txt"}) {
        runCase({std::string(list) + " without read permission",
                 [list](Workspace& w) { chmod((w.bin + "/" + list).c_str(), 0); }, 1, kListsMissing, {}},
                true);
    }
}

// The word lists beside the program are never outputs: every later run would
// grade against the damaged list.
TEST(Hostile, AWordListGivenAsAnOutput) {
    for (const char* list : {"Grade_4.txt", "Grade_6.txt"}) {
        for (const std::string& spelling : {std::string("/"), std::string("/./")}) {
            for (const Case& c : eachOutput(
                     std::string(list) + " as " + spelling,
                     [list, spelling](Workspace& w, int k) { w.args[k] = w.bin + spelling + list; }, 2,
                     kOutputFailed, false))
                runCase(c);
        }
    }
}

// A write that the system cuts short ends as any failed write does: result 3
// with its message, and the other outputs written in full. Neither the pipe's
// signal nor the file-size limit's may end the program.
TEST(Hostile, AWriteCutShortByAClosedPipeOrTheFileSizeLimit) {
    struct Limit {
        const char* name;
        long outputPipeBytes;
        long fileSizeLimit;
    } limits[] = {
        {"the page to a pipe whose reader leaves after 100 bytes", 100, 0},
        {"the page past a file-size limit of 64 KiB", -1, 64 * 1024},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.name);
        Workspace w;
        std::string text;
        for (int i = 0; i < 20000; ++i) text += kInput;  // a page of about 2 MB
        writeBytes(w.args[0], text);
        if (limit.outputPipeBytes >= 0) w.args[4] = "/dev/stdout";
        GuardOptions options;
        options.program = w.program;
        options.outputPipeBytes = limit.outputPipeBytes;
        options.fileSizeLimit = limit.fileSizeLimit;
        GuardedRun run = runGuarded(w.args, options);
        expectEndedWith(run, 3, kWriteFailed);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(readBytes(w.args[k]), kWritten[k - 1]) << kOutputNames[k - 1];
        if (limit.fileSizeLimit) {
            EXPECT_EQ(fs::file_size(w.args[4]), static_cast<uintmax_t>(limit.fileSizeLimit));
        }
    }
}

// A named pipe at `path` and a process that writes kInput into it once the
// program opens it; the writer's id, for stopWriter.
pid_t pipeWithAWriter(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) != 0) return -1;
    pid_t writer = fork();
    if (writer == 0) {
        int fd = open(path.c_str(), O_WRONLY);
        bool written = fd >= 0 && write(fd, kInput, sizeof kInput - 1) == static_cast<ssize_t>(sizeof kInput - 1);
        _exit(written ? 0 : 1);
    }
    return writer;
}

void stopWriter(pid_t writer) {
    kill(writer, SIGKILL);  // still waiting, if the program never opened the pipe
    waitpid(writer, nullptr, 0);
}

// A named pipe as the input is read once, by the grading run: a check that
// opened it first would take the writer's data and leave the run waiting.
TEST(Hostile, ANamedPipeAsTheInput) {
    Workspace w;
    w.args[0] = w.work + "/in.fifo";
    pid_t writer = pipeWithAWriter(w.args[0]);
    ASSERT_GT(writer, 0);
    GuardOptions options;
    options.program = w.program;
    options.timeLimitSeconds = 10;
    GuardedRun run = runGuarded(w.args, options);
    stopWriter(writer);
    expectEndedWith(run, 0, kDone);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(readBytes(w.args[k]), kWritten[k - 1]) << kOutputNames[k - 1];
}

// With the lesson too, a pipe is still read once: its words have no sentence,
// which only one more read of the text would give.
TEST(Hostile, ANamedPipeAsTheInputOfALesson) {
    Workspace w;
    w.args[0] = w.work + "/in.fifo";
    pid_t writer = pipeWithAWriter(w.args[0]);
    ASSERT_GT(writer, 0);
    GuardOptions options;
    options.program = w.program;
    options.timeLimitSeconds = 10;
    std::vector<std::string> args = {"--words", w.work + "/w.tsv"};
    args.insert(args.end(), w.args.begin(), w.args.end());
    GuardedRun run = runGuarded(args, options);
    stopWriter(writer);
    expectEndedWith(run, 0, kDone);
    // qwerty (in no dictionary) is taught, with no sentence; abandon (四级) is not.
    EXPECT_EQ(readBytes(w.work + "/w.tsv"), "\xEF\xBB\xBFqwerty\t\r\n");
}

// The input named again as an output, however it is named, is refused before
// any file is created or truncated.
TEST(Hostile, TheInputGivenAgainAsAnOutput) {
    struct Naming {
        const char* name;
        std::function<std::string(Workspace&)> path;
    } namings[] = {
        {"by the same path", [](Workspace& w) { return w.args[0]; }},
        {"with ./ in it", [](Workspace& w) { return w.work + "/./in.txt"; }},
        {"with a doubled slash", [](Workspace& w) { return w.work + "//in.txt"; }},
        {"through ..", [](Workspace& w) { return w.work + "/../texts/in.txt"; }},
        {"by a symbolic link",
         [](Workspace& w) {
             fs::create_symlink("in.txt", w.work + "/link.txt");
             return w.work + "/link.txt";
         }},
        {"by a hard link",
         [](Workspace& w) {
             fs::create_hard_link(w.args[0], w.work + "/hard.txt");
             return w.work + "/hard.txt";
         }},
    };
    for (const Naming& naming : namings) {
        for (const Case& c : eachOutput(
                 std::string("the input ") + naming.name,
                 [&naming](Workspace& w, int k) { w.args[k] = naming.path(w); }, 2, kOutputFailed, false))
            runCase(c);
    }
}

TEST(Hostile, TwoOutputsThatAreOneFile) {
    Case cases[] = {
        {"outputs 1 and 3 by one path", [](Workspace& w) { w.args[3] = w.args[1]; }, 2, kOutputFailed, {}},
        {"outputs 2 and 4 by one path", [](Workspace& w) { w.args[4] = w.args[2]; }, 2, kOutputFailed, {}},
        {"outputs 1 and 4 by a symbolic link",
         [](Workspace& w) {
             fs::remove(w.args[4]);
             fs::create_symlink("l4.txt", w.args[4]);
         },
         2, kOutputFailed, {}},
        {"outputs 3 and 2 by a hard link",
         [](Workspace& w) {
             fs::remove(w.args[3]);
             fs::create_hard_link(w.args[2], w.args[3]);
         },
         2, kOutputFailed, {}},
        {"outputs 2 and 3 by two spellings",
         [](Workspace& w) { w.args[3] = w.work + "/./" + kOutputNames[1]; }, 2, kOutputFailed, {}},
    };
    for (const Case& c : cases) runCase(c);
}

// A double quote is a byte of a POSIX name like any other: an argument that
// holds one is the name it is, neither split into other names nor dropped.
// The run grades, and writes only under the names given.
TEST(Hostile, AnArgumentWithADoubleQuote) {
    struct Quoted {
        const char* name;
        int slot;
        const char* argument;
    } cases[] = {
        {"an output", 3, "o\"t.txt"},
        {"an output, two quotes", 4, "p\" \"age.htm"},
        {"the input", 0, "in\"put.txt"},
    };
    for (const Quoted& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        writeBytes(w.work + "/in\"put.txt", kInput);
        w.args = {"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"};
        w.args[c.slot] = c.argument;
        Snapshot before = snapshot(w.root.path());
        GuardOptions options;
        options.program = w.program;
        options.directory = w.work;
        GuardedRun run = runGuarded(w.args, options);
        expectEndedWith(run, 0, kDone);
        std::set<std::string> written;
        for (int k = 1; k <= 4; ++k) written.insert("texts/" + w.args[k]);
        EXPECT_EQ(describe(changedEntries(before, snapshot(w.root.path()))), describe(written));
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(readBytes(w.work + "/" + w.args[k]), kWritten[k - 1]) << k;
    }
}

// Two spellings of an output that does not exist yet: its check creates it
// empty, and then the two are seen to be one file.
TEST(Hostile, TwoSpellingsOfANewOutput) {
    Workspace w;
    fs::remove(w.args[2]);
    w.args[4] = w.work + "//" + kOutputNames[1];
    Snapshot before = snapshot(w.root.path());
    GuardedRun run = w.run();
    expectEndedWith(run, 2, kOutputFailed);
    EXPECT_EQ(describe(changedEntries(before, snapshot(w.root.path()))), "texts/l6.txt");
    EXPECT_EQ(readBytes(w.args[2]), "");
}

}  // namespace
