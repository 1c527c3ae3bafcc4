// The files of the report, many-texts and merge modes are written whole or
// not at all, and never over a word list: a full disk, a kill or Ctrl-C in
// the middle, a second run into the same folder, or a link to a list as an
// output leave every earlier file as it was; limits of the system that make
// accepted options fail do not fail texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/guarded_run.h"
#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> Args;

const char* const kSuffixes[] = {".level4.txt", ".level6.txt", ".other.txt", ".htm"};
const char kMarker[] = ".lexorin-temp-";

Args joined(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Names in a folder and below that a temporary file, a lock, a run's mark or
// the record of a set would have.
std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find("lexorin-temp-") != std::string::npos || name == ".lexorin-lock" ||
            name.rfind(".lexorin-run-", 0) == 0 || name.rfind(".lexorin-set-", 0) == 0)
            found.push_back(name);
    }
    return found;
}

// The program with the shipped lists beside it in bin/, texts and outputs in the rest.
struct Place {
    ScratchDir root;
    std::string bin = root.file("bin");
    std::string program;
    Place() {
        fs::create_directory(bin);
        std::string level4 = shippedList("Grade_4.txt"), level6 = shippedList("Grade_6.txt");
        program = installProgram(bin, &level4, &level6);
    }
    std::string list(int level) const { return bin + (level == 4 ? "/Grade_4.txt" : "/Grade_6.txt"); }
    GuardedRun run(const Args& args, GuardOptions options = GuardOptions()) const {
        options.program = program;
        return runGuarded(args, options);
    }
};

// Texts of distinct words, so that a report of many of them is large while
// each text's own files stay small.
Args distinctTexts(const std::string& folder, int count, int wordsEach) {
    fs::create_directories(folder);
    Args texts;
    for (int t = 0; t < count; ++t) {
        std::string text;
        for (int w = 0; w < wordsEach; ++w) {
            int n = t * wordsEach + w;
            std::string word = "w";
            for (int k = n; k; k /= 26) word += static_cast<char>('a' + k % 26);
            text += word + (w % 10 == 9 ? "\n" : " ");
        }
        texts.push_back(folder + "/t" + std::to_string(t) + ".txt");
        writeBytes(texts.back(), text);
    }
    return texts;
}

TEST(WholeFiles, NoModeWritesOverAWordList) {
    for (bool hard : {false, true}) {
        for (int level : {4, 6}) {
            SCOPED_TRACE(std::string(hard ? "hard link to " : "symbolic link to ") + std::to_string(level));
            Place place;
            std::string list = place.list(level), before = readBytes(list);
            std::string text = place.root.file("in.txt");
            writeBytes(text, "Read the book\n");
            ASSERT_EQ(place.run({"--report", place.root.file("part.json"), "--out", place.root.file("o1"), text}).exitCode, 0);
            std::string link = place.root.file("link.json");
            ASSERT_EQ(hard ? ::link(list.c_str(), link.c_str()) : symlink(list.c_str(), link.c_str()), 0);
            const std::string refused = link + " 是词汇表 Grade_4.txt 或 Grade_6.txt，不能写入。\n";
            struct Case {
                const char* what;
                Args args;
                std::string errors;  // empty: not checked
            } cases[] = {
                {"the report of one text", {"--report", link, text, place.root.file("a"), place.root.file("b"),
                                            place.root.file("c"), place.root.file("d.htm")}, "无法打开输出文件。\n"},
                {"the report of many texts", {"--report", link, "--out", place.root.file("o2"), text}, refused},
                {"the merged report", {"--merge", link, place.root.file("part.json")}, refused},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                GuardedRun run = place.run(c.args);
                EXPECT_EQ(run.exitCode, 2);
                EXPECT_EQ(run.errors, c.errors);
                EXPECT_EQ(readBytes(list), before);
            }
            // A text's page under --out that is a link to a list.
            std::string out = place.root.file("o3");
            fs::create_directory(out);
            std::string page = out + "/in.htm";
            ASSERT_EQ(hard ? ::link(list.c_str(), page.c_str()) : symlink(list.c_str(), page.c_str()), 0);
            GuardedRun run = place.run({"--out", out, text});
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.errors, text + "：输出文件是词汇表 Grade_4.txt 或 Grade_6.txt，不能覆盖。\n1 篇文本中 0 篇完成，1 篇失败。\n");
            EXPECT_EQ(readBytes(list), before);
            EXPECT_FALSE(fs::exists(out + "/in.level4.txt"));
        }
    }
}

// A folder with little room: a real small file system where the tests may
// mount one (as root), else the file-size limit of the process.
struct SmallRoom {
    std::string folder;
    bool mounted = false;
    SmallRoom(const std::string& at, bool wantMount) : folder(at) {
        fs::create_directory(folder);
        if (wantMount) mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=32k") == 0;
    }
    ~SmallRoom() {
        if (mounted) umount2(folder.c_str(), MNT_DETACH);
    }
};

TEST(WholeFiles, AFullDiskLeavesTheEarlierReportAndMergedReport) {
    for (bool realDisk : {true, false}) {
        SCOPED_TRACE(realDisk ? "a full file system" : "the file-size limit");
        Place place;
        SmallRoom room(place.root.file("room"), realDisk);
        if (realDisk && !room.mounted) {
            std::cout << "[ SKIPPED  ] a full file system: no small file system can be mounted here "
                         "(needs root); the file-size limit stands in for it\n";
            continue;
        }
        GuardOptions limited;
        if (!realDisk) limited.fileSizeLimit = 16 * 1024;
        Args small = distinctTexts(place.root.file("small"), 1, 20);
        Args large = distinctTexts(place.root.file("large"), 40, 60);
        std::string report = room.folder + "/r.json", merged = room.folder + "/m.json";
        // Earlier files that fit, then the large ones beside the room.
        ASSERT_EQ(place.run({"--report", report, "--out", place.root.file("o"), small[0]}).exitCode, 0);
        ASSERT_EQ(place.run({"--merge", merged, report}).exitCode, 0);
        Args parts = {place.root.file("p1.json"), place.root.file("p2.json")};
        ASSERT_EQ(place.run(joined({"--report", parts[0], "--out", place.root.file("o")}, Args(large.begin(), large.begin() + 20))).exitCode, 0);
        ASSERT_EQ(place.run(joined({"--report", parts[1], "--out", place.root.file("o")}, Args(large.begin() + 20, large.end()))).exitCode, 0);
        ASSERT_GT(readBytes(parts[0]).size() + readBytes(parts[1]).size(), 40 * 1024u);
        const std::string earlierReport = readBytes(report), earlierMerged = readBytes(merged);

        struct Case {
            const char* what;
            Args args;
        } cases[] = {
            {"the report of many texts", joined({"--report", report, "--out", place.root.file("o2")}, large)},
            {"the report of one text", {"--report", report, place.root.file("large/t0.txt"), place.root.file("a"),
                                        place.root.file("b"), place.root.file("c"), place.root.file("d.htm")}},
            {"the merged report", joined({"--merge", merged}, parts)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GuardedRun run = place.run(c.args, limited);
            if (std::string(c.what) == "the report of one text" && run.exitCode == 0) {
                // One text's report fits even here: it is written whole.
                EXPECT_TRUE(nlohmann::json::accept(readBytes(report))) << run.errors;
                writeBytes(report, earlierReport);
                continue;
            }
            EXPECT_EQ(run.exitCode, 3) << run.errors;
            EXPECT_EQ(readBytes(report), earlierReport);
            EXPECT_EQ(readBytes(merged), earlierMerged);
            EXPECT_EQ(leftovers(room.folder), std::vector<std::string>{});
        }
    }
}

// A text that trickles in through a pipe: the first part at once, the rest
// only when the test says so, so that a run is caught in the middle of it.
struct TricklingText {
    std::string path;
    std::atomic<bool> finish{false};
    std::thread writer;
    TricklingText(const std::string& fifo, size_t firstBytes) : path(fifo) {
        if (mkfifo(path.c_str(), 0600) != 0) std::abort();
        writer = std::thread([this, firstBytes] {
            int out = open(path.c_str(), O_WRONLY);
            if (out < 0) return;
            std::string part;
            while (part.size() < firstBytes) part += "Read the book and study the world. ";
            bool open = write(out, part.data(), part.size()) == static_cast<ssize_t>(part.size());
            while (open && !finish) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (open && finish) (void)!write(out, "The end.\n", 9);
            close(out);
        });
    }
    void end() {
        finish = true;
        // A run that never opened the pipe: the writer's own open is let through.
        int in = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (in >= 0) close(in);
    }
    ~TricklingText() {
        if (writer.joinable()) end();
    }
};

std::vector<std::string> setOf(const std::string& stem) {
    std::vector<std::string> files;
    for (const char* suffix : kSuffixes) files.push_back(fileExists(stem + suffix) ? readBytes(stem + suffix) : "<none>");
    return files;
}

// kill -9 leaves temporary files (removed by the next run there), Ctrl-C,
// SIGTERM and a hang-up leave none; either way every text's set of four is
// the old one or the new one whole, never a page cut short.
TEST(WholeFiles, ARunStoppedInTheMiddleLeavesWholeSets) {
    for (int signal : {SIGKILL, SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Place place;
        std::string out = place.root.file("out");
        fs::create_directories(place.root.file("old"));
        fs::create_directories(place.root.file("new"));
        writeBytes(place.root.file("old/a.txt"), "Hello world\n");
        writeBytes(place.root.file("old/s.txt"), "Read the book\n");
        ASSERT_EQ(place.run({"--out", out, place.root.file("old/a.txt"), place.root.file("old/s.txt")}).exitCode, 0);
        std::vector<std::string> oldA = setOf(out + "/a"), oldS = setOf(out + "/s");

        writeBytes(place.root.file("new/a.txt"), "Study the world\n");
        TricklingText slow(place.root.file("new/s.txt"), 3 << 20);  // more than a writer's buffer
        GuardOptions stop;
        stop.stopSignal = signal;
        stop.stopAfterMilliseconds = 1500;
        stop.timeLimitSeconds = 30;
        GuardedRun run = place.run({"--jobs", "2", "--out", out, place.root.file("new/a.txt"), slow.path}, stop);
        slow.end();
        EXPECT_EQ(run.signal, signal) << run.errors;
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(setOf(out + "/s"), oldS);
        std::vector<std::string> a = setOf(out + "/a");
        if (a != oldA) {
            ScratchDir classic;
            ASSERT_EQ(place.run({"--out", classic.path(), place.root.file("new/a.txt")}).exitCode, 0);
            EXPECT_EQ(a, setOf(classic.path() + "/a"));
        }
        std::vector<std::string> left = leftovers(out);
        if (signal == SIGKILL) {
            EXPECT_FALSE(left.empty());  // the pages of s being written, named as what they are
            for (const std::string& name : left)
                EXPECT_TRUE(name == ".lexorin-lock" || name.rfind(".lexorin-run-", 0) == 0 ||
                            name.find(kMarker) != std::string::npos)
                    << name;
            ASSERT_EQ(place.run({"--out", out, place.root.file("old/a.txt")}).exitCode, 0);
            EXPECT_EQ(leftovers(out), std::vector<std::string>{});
        } else {
            EXPECT_EQ(left, std::vector<std::string>{});
        }
    }
}

// Ctrl-C, kill or a hang-up at any moment of a run over many texts, with one
// worker or many and a report (whose workers keep scratch files): whatever
// was being made or renamed, no temporary file and no lock stays.
TEST(WholeFiles, AnInterruptionAtAnyMomentLeavesNoTemporary) {
    Place place;
    Args texts;
    {
        std::mt19937 sizes(7);
        Args made = distinctTexts(place.root.file("texts"), 300, 1);
        for (const std::string& text : made) {
            std::string words;
            for (int w = std::uniform_int_distribution<int>(20, 2000)(sizes); w > 0; --w)
                words += (w % 3 ? "Reading " : "wonderful ") + std::to_string(w) + (w % 12 ? " " : "\n");
            writeBytes(text, words);
        }
        texts = made;
    }
    unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    int interrupted = 0;
    for (int round = 0; round < 60; ++round) {
        std::string out = place.root.file("out" + std::to_string(round));
        GuardOptions stop;
        stop.stopSignal = signals[round % 3];
        stop.stopAfterMilliseconds = std::uniform_int_distribution<int>(0, 300)(random);
        stop.timeLimitSeconds = 30;
        Args args = {"--jobs", round % 2 ? "8" : "1", "--report", out + "/all.json", "--out", out};
        GuardedRun run = place.run(joined(args, texts), stop);
        SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(stop.stopSignal) + " after " +
                     std::to_string(stop.stopAfterMilliseconds) + " ms");
        ASSERT_FALSE(run.timedOut);
        if (run.signal == 0) continue;  // it had ended before
        EXPECT_EQ(run.signal, stop.stopSignal);
        ++interrupted;
        if (fs::exists(out)) {
            EXPECT_EQ(leftovers(out), std::vector<std::string>{});
        }
    }
    EXPECT_GE(interrupted, 20);
}

// A text's set of files (with a summary page, its own report page too) as the
// files are, "<none>" for one that is not there.
std::vector<std::string> fullSetOf(const std::string& stem) {
    std::vector<std::string> files = setOf(stem);
    files.push_back(fileExists(stem + ".report.htm") ? readBytes(stem + ".report.htm") : "<none>");
    return files;
}

// A run killed between two renames of a text's files, at each rename of the
// set: by the program's test hook, and where strace may trace it, by a
// SIGKILL that strace sends at that rename (no hook at all). The set is then
// one of two runs; the next run into the folder, grading another text,
// finishes it before anything else, and leaves nothing of the killed run.
TEST(WholeFiles, AKillBetweenTwoRenamesLeavesASetThatTheNextRunFinishes) {
    bool straceWorks = std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0;
    struct Case {
        const char* what;
        bool strace;
        bool pages;  // with a summary page: five files a text
    } cases[] = {
        {"strace", true, false},
        {"the test hook", false, false},
        {"the test hook, with report pages", false, true},
    };
    for (const Case& c : cases) {
        if (c.strace && !straceWorks) {
            std::cerr << "strace cannot trace here: that case is left out\n";
            continue;
        }
        size_t files = c.pages ? 5 : 4;
        for (size_t k = 1; k <= files; ++k) {
            SCOPED_TRACE(std::string(c.what) + ", at rename " + std::to_string(k));
            Place place;
            std::string out = place.root.file("out");
            fs::create_directories(place.root.file("old"));
            fs::create_directories(place.root.file("new"));
            writeBytes(place.root.file("old/a.txt"), "Hello world\n");
            writeBytes(place.root.file("new/a.txt"), "Study the remarkable world of abstruse words\n");
            writeBytes(place.root.file("other.txt"), "Read the book\n");
            Args report = c.pages ? Args{"--report", out + "/all.htm"} : Args{};
            ASSERT_EQ(place.run(joined(report, {"--jobs", "1", "--out", out, place.root.file("old/a.txt")})).exitCode, 0);
            std::vector<std::string> oldSet = fullSetOf(out + "/a");
            std::string reference = place.root.file("reference");
            Args referenceReport = c.pages ? Args{"--report", reference + "/all.htm"} : Args{};
            ASSERT_EQ(place.run(joined(referenceReport, {"--out", reference, place.root.file("new/a.txt")})).exitCode, 0);
            std::vector<std::string> newSet = fullSetOf(reference + "/a");
            ASSERT_NE(oldSet, newSet);

            Args stopped = joined(report, {"--jobs", "1", "--out", out, place.root.file("new/a.txt")});
            GuardedRun run;
            if (c.strace) {
                std::string inject = "inject=rename,renameat,renameat2:signal=SIGKILL:when=" + std::to_string(k);
                GuardOptions options;
                options.program = "/usr/bin/strace";
                run = runGuarded(joined({"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                                         inject, place.program},
                                        stopped),
                                 options);
            } else {
                setenv("LEXORIN_TEST_STOP_AT_RENAME", std::to_string(k).c_str(), 1);
                run = place.run(stopped);
                unsetenv("LEXORIN_TEST_STOP_AT_RENAME");
            }
            ASSERT_NE(run.exitCode, 0) << run.errors;
            std::vector<std::string> left = fullSetOf(out + "/a");
            if (k > 1) {
                EXPECT_NE(left, oldSet);  // stopped in the middle of the set
                EXPECT_NE(left, newSet);
            }
            ASSERT_EQ(place.run({"--out", out, place.root.file("other.txt")}).exitCode, 0);
            EXPECT_EQ(fullSetOf(out + "/a"), newSet);
            EXPECT_EQ(leftovers(out), std::vector<std::string>{});
        }
    }
}

// Leftovers of a killed run go once it has ended, however its process number
// comes back: here both runs are process 1 (the first of a namespace of
// process numbers, as a container's program is), where they can be started so.
TEST(WholeFiles, WhatAKilledRunLeftGoesWhenItsProcessNumberComesBack) {
    if (std::system("unshare --pid --fork --kill-child true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no namespace of process numbers can be made here";
    Place place;
    std::string out = place.root.file("out");
    writeBytes(place.root.file("a.txt"), "Hello world\n");
    TricklingText slow(place.root.file("slow.txt"), 3 << 20);
    GuardOptions kill;
    kill.program = "/usr/bin/unshare";
    kill.stopSignal = SIGKILL;  // to unshare, which hands it to the program (--kill-child)
    kill.stopAfterMilliseconds = 1500;
    kill.timeLimitSeconds = 30;
    GuardedRun killed = runGuarded({"--pid", "--fork", "--kill-child", place.program, "--jobs", "2", "--out", out,
                                    place.root.file("a.txt"), slow.path},
                                   kill);
    slow.end();
    EXPECT_EQ(killed.signal, SIGKILL);
    std::vector<std::string> left = leftovers(out);
    size_t temporaries = 0;
    for (const std::string& name : left) temporaries += name.find(kMarker) != std::string::npos;
    EXPECT_GT(temporaries, 0u);  // the files of the text being read
    GuardOptions again;
    again.program = "/usr/bin/unshare";
    GuardedRun next = runGuarded({"--pid", "--fork", place.program, "--out", out, place.root.file("a.txt")}, again);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(leftovers(out), std::vector<std::string>{});
}

TEST(WholeFiles, ASecondRunIntoAFolderInUseIsRefused) {
    Place place;
    std::string out = place.root.file("out");
    writeBytes(place.root.file("b.txt"), "Hello world\n");
    TricklingText slow(place.root.file("s.txt"), 100);
    GuardedRun first;
    std::thread running([&] { first = place.run({"--out", out, slow.path}); });
    for (int wait = 0; wait < 500 && !fileExists(out + "/.lexorin-lock"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fileExists(out + "/.lexorin-lock"));
    GuardedRun second = place.run({"--out", out, place.root.file("b.txt")});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.errors, "另一次运行正在写入文件夹 " + out + "，请等它结束后再试。\n");
    EXPECT_FALSE(fileExists(out + "/b.htm"));
    slow.end();
    running.join();
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_TRUE(fileExists(out + "/s.htm"));
    EXPECT_EQ(leftovers(out), std::vector<std::string>{});
    // The folder is free again.
    EXPECT_EQ(place.run({"--out", out, place.root.file("b.txt")}).exitCode, 0);
}

// Each text holds its input and four outputs while it is graded, a worker of
// a JSON report one scratch file more: the workers are kept within what the
// limit of open files allows, and no text fails for lack of one.
TEST(WholeFiles, ManyWorkersUnderALowLimitOfOpenFiles) {
    struct Case {
        Args options;
        long limit;
        int texts;
        std::string lowered;  // the line that says so, when --jobs was lowered
    } cases[] = {
        {{"--jobs", "1024"}, 1024, 1100, "同时打开的文件数只够 "},
        {{"--jobs", "300", "--report", "REPORT"}, 1024, 400, "同时打开的文件数只够 "},
        {{}, 64, 300, ""},
        {{"--report", "REPORT"}, 32, 60, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        Place place;
        Args texts = distinctTexts(place.root.file("texts"), c.texts, 3);
        Args options = c.options;
        for (std::string& option : options)
            if (option == "REPORT") option = place.root.file("r.json");
        GuardOptions limited;
        limited.openFileLimit = c.limit;
        GuardedRun run = place.run(joined(joined(options, {"--out", place.root.file("out")}), texts), limited);
        EXPECT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
        std::string done = std::to_string(c.texts) + " 篇文本全部完成。\n";
        ASSERT_GE(run.errors.size(), done.size());
        EXPECT_EQ(run.errors.substr(run.errors.size() - done.size()), done);
        EXPECT_EQ(run.errors.find(c.lowered.empty() ? "同时打开的文件数" : c.lowered) != std::string::npos, !c.lowered.empty())
            << run.errors;
        EXPECT_TRUE(fileExists(place.root.file("out/t" + std::to_string(c.texts - 1) + ".htm")));
    }
}

// A text that fails (here: its page meets the file-size limit) leaves all four
// of its earlier files, not a page cut short beside emptied lists.
TEST(WholeFiles, ATextThatFailsLeavesItsEarlierFiles) {
    Place place;
    std::string out = place.root.file("out");
    std::string text = place.root.file("t.txt");
    writeBytes(text, "Read the book\n");
    ASSERT_EQ(place.run({"--out", out, text}).exitCode, 0);
    std::vector<std::string> earlier = setOf(out + "/t");
    std::string large;
    while (large.size() < 200000) large += "Read the book and study the world.\n";
    writeBytes(text, large);
    GuardOptions limited;
    limited.fileSizeLimit = 64 * 1024;
    GuardedRun run = place.run({"--out", out, text}, limited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(setOf(out + "/t"), earlier);
    EXPECT_EQ(leftovers(out), std::vector<std::string>{});
}

TEST(WholeFiles, NoTextGradedLeavesTheEarlierReport) {
    Place place;
    std::string text = place.root.file("t.txt"), report = place.root.file("r.json");
    writeBytes(text, "Read the book\n");
    ASSERT_EQ(place.run({"--report", report, "--out", place.root.file("out"), text}).exitCode, 0);
    std::string earlier = readBytes(report);
    GuardedRun run = place.run({"--report", report, "--out", place.root.file("out"), place.root.file("none.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("报告 " + report + "：没有一篇文本分级成功，所以没有写报告。\n"), std::string::npos) << run.errors;
    EXPECT_EQ(readBytes(report), earlier);
}

// A reader at the other end of a named pipe: what came through, once the
// writer closed it.
struct PipeReader {
    std::string path;
    std::string got;
    std::thread reader;
    explicit PipeReader(const std::string& fifo) : path(fifo) {
        if (mkfifo(path.c_str(), 0600) != 0) std::abort();
        reader = std::thread([this] {
            int in = open(path.c_str(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
            close(in);
        });
    }
    std::string take() {
        // A writer that never came: the reader's open is let through.
        int out = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (out >= 0) close(out);
        reader.join();
        return got;
    }
};

TEST(WholeFiles, ANamedPipeAsAnOutputIsWrittenNotHung) {
    for (int slot : {0, 1, 4}) {  // the report; the level-4 list; the page
        SCOPED_TRACE(slot);
        Place place;
        std::string text = place.root.file("t.txt");
        writeBytes(text, "Read the book\n");
        Args names = {place.root.file("r.json"), place.root.file("l4.txt"), place.root.file("l6.txt"),
                      place.root.file("o.txt"), place.root.file("p.htm")};
        PipeReader pipe(names[slot]);
        GuardOptions guard;
        guard.timeLimitSeconds = 10;
        GuardedRun run = place.run({"--report", names[0], text, names[1], names[2], names[3], names[4]}, guard);
        std::string got = pipe.take();
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        if (slot == 0) { EXPECT_TRUE(nlohmann::json::accept(got)) << got; }
        if (slot == 1) { EXPECT_EQ(got, "book\r\nread\r\nthe\r\n"); }
        if (slot == 4) { EXPECT_NE(got.find("book"), std::string::npos); }
    }
}

TEST(WholeFiles, AMissingFolderIsNamed) {
    Place place;
    std::string text = place.root.file("t.txt");
    writeBytes(text, "Read the book\n");
    std::string nodir = place.root.file("nodir");
    Args outputs = {place.root.file("a"), place.root.file("b"), place.root.file("c"), place.root.file("d.htm")};
    struct Case {
        Args args;
        std::string file;
    } cases[] = {
        {joined({"--report", nodir + "/r.json", text}, outputs), nodir + "/r.json"},
        {{"--report", nodir + "/r.json", "--out", place.root.file("out"), text}, nodir + "/r.json"},
        {{"--merge", nodir + "/m.json", text}, nodir + "/m.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GuardedRun run = place.run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, "文件夹 " + nodir + " 不存在，无法写入 " + c.file + "。\n");
        for (const std::string& output : outputs) EXPECT_FALSE(fileExists(output));
        EXPECT_FALSE(fileExists(place.root.file("out/t.htm")));
    }
    // A folder for --out that cannot be made leaves none of the folders it made.
    std::string deep = place.root.file("a1/b/c/" + std::string(300, 'n'));
    GuardedRun run = place.run({"--out", deep, text});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "无法创建输出文件夹 " + deep + "。\n");
    EXPECT_FALSE(fileExists(place.root.file("a1")));
}

}  // namespace
