// Many texts in one run of the built program: each text's four files as the
// classic run writes them, failures reported at the end with the worst code,
// and the progress line on a terminal only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

typedef std::vector<std::string> Args;

const char* const kSuffixes[] = {".level4.txt", ".level6.txt", ".other.txt", ".htm"};

// The four files that the classic run writes for the input.
Args classicOutputs(const std::string& input) {
    ScratchDir dir;
    Args args = {input};
    for (const char* suffix : kSuffixes) args.push_back(dir.file("classic") + suffix);
    EXPECT_EQ(runProgram(args).exitCode, 0);
    Args outputs;
    for (int k = 1; k <= 4; ++k) outputs.push_back(readBytes(args[k]));
    return outputs;
}

void expectAsClassic(const std::string& input, const std::string& stem) {
    Args classic = classicOutputs(input);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(readBytes(stem + kSuffixes[k]), classic[k]) << stem << kSuffixes[k];
}

Args withInputs(Args args, const Args& inputs) {
    args.insert(args.end(), inputs.begin(), inputs.end());
    return args;
}

TEST(ManyTexts, EveryTextAsTheClassicRunWritesIt) {
    ScratchDir dir;
    // Real texts: the three golden ones are all called input.txt.
    Args inputs;
    for (const char* name : {"english", "chinese_gbk", "crlf"})
        inputs.push_back(sourcePath(std::string("tests/fixtures/golden/") + name + "/input.txt"));
    inputs.push_back(sourcePath("data/samples/english.txt"));
    inputs.push_back(sourcePath("data/samples/chinese_gbk.txt"));
    const Args names = {"input", "input-2", "input-3", "english", "chinese_gbk"};

    std::string out = dir.file("new/out");
    ProgramRun run = runProgram(withInputs({"--out", out}, inputs));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "5 篇文本全部完成。\n");
    for (size_t i = 0; i < inputs.size(); ++i) expectAsClassic(inputs[i], out + "/" + names[i]);
    // Run again: the outputs are replaced without a question, even on a terminal.
    RunOptions terminal;
    terminal.withTerminal = true;
    writeBytes(out + "/english.htm", "old");
    run = runProgram(withInputs({"--jobs", "2", "--out", out}, inputs), terminal);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.terminal.find("？"), std::string::npos) << run.terminal;
    EXPECT_NE(readBytes(out + "/english.htm"), "old");
}

TEST(ManyTexts, FailedTextsAreListedAndTheRestGraded) {
    ScratchDir dir;
    writeBytes(dir.file("a.txt"), "Read the book\n");
    writeBytes(dir.file("b.txt"), "Hello world\n");
    std::string out = dir.file("out");
    ASSERT_EQ(runProgram({"--out", out, dir.file("a.txt")}).exitCode, 0);
    // a's level-4 list, named as an input, and a missing text.
    Args inputs = {dir.file("a.txt"), dir.file("none.txt"), out + "/a.level4.txt", dir.file("b.txt")};
    std::string before = readBytes(out + "/a.level4.txt");
    ProgramRun run = runProgram(withInputs({"--out", out}, inputs));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, inputs[0] + "：输出文件会覆盖另一篇输入文件。\n" + inputs[1] +
                              "：无法打开输入文件。\n4 篇文本中 2 篇完成，2 篇失败。\n");
    EXPECT_EQ(readBytes(out + "/a.level4.txt"), before);
    expectAsClassic(inputs[3], out + "/b");
    expectAsClassic(inputs[2], out + "/a.level4");

    run = runProgram({"--out", out, dir.file("none.txt"), dir.file("b.txt")});
    EXPECT_EQ(run.exitCode, 1);
    // A folder that cannot be made: nothing graded.
    run = runProgram({"--out", dir.file("b.txt") + "/out", dir.file("a.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "无法创建输出文件夹 " + dir.file("b.txt") + "/out。\n");
}

// A text that comes through a pipe as slowly as the test writes it keeps the
// run going for as long as the test wants.
struct SlowText {
    std::string path;
    std::thread writer;
    SlowText(const std::string& fifo, std::chrono::milliseconds pause) : path(fifo) {
        if (mkfifo(path.c_str(), 0600) != 0) std::abort();
        writer = std::thread([this, pause] {
            std::ofstream out(path, std::ios::binary);
            out << "Read the first half. " << std::flush;
            std::this_thread::sleep_for(pause);
            out << "And the book ends here.\n";
        });
    }
    ~SlowText() { writer.join(); }
};

TEST(ManyTexts, ProgressOnATerminalOnly) {
    ScratchDir dir;
    writeBytes(dir.file("small.txt"), "Hello world\n");
    RunOptions terminal;
    terminal.withTerminal = true;
    terminal.errorsOnTerminal = true;
    {
        SlowText slow(dir.file("slow.txt"), std::chrono::milliseconds(1800));
        ProgramRun run = runProgram({"--out", dir.file("out"), dir.file("small.txt"), slow.path}, terminal);
        EXPECT_EQ(run.exitCode, 0) << run.terminal;
        // The line comes after a second and is rewritten in place, then cleared
        // before the summary.
        size_t first = run.terminal.find("\r已完成 ");
        ASSERT_NE(first, std::string::npos) << run.terminal;
        EXPECT_NE(run.terminal.find("\r已完成 ", first + 1), std::string::npos) << run.terminal;
        EXPECT_NE(run.terminal.find("/2 篇，"), std::string::npos) << run.terminal;
        EXPECT_NE(run.terminal.find("\r\033[K2 篇文本全部完成。"), std::string::npos) << run.terminal;
    }
    writeBytes(dir.file("same.txt"), "Read the first half. And the book ends here.\n");
    expectAsClassic(dir.file("same.txt"), dir.file("out/slow"));
    ASSERT_EQ(unlink(dir.file("slow.txt").c_str()), 0);
    {
        // The same run without a terminal: nothing but the summary.
        SlowText slow(dir.file("slow.txt"), std::chrono::milliseconds(1800));
        ProgramRun run = runProgram({"--out", dir.file("out"), dir.file("small.txt"), slow.path});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.errors, "2 篇文本全部完成。\n");
    }
}

}  // namespace
