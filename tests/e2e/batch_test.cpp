// The command-line program run for real: batch mode, its messages, exit codes,
// the overwrite question on a terminal, and where it finds its word lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

// Starts the program as a separate process and compares its exit code, its error output, what it
// puts on a terminal and the files it leaves with fixed texts. Most tests make a Folder with one
// input, pass its paths to runProgram and read the outputs back. RunOptions changes the
// surroundings of a run, such as the copy of the program, the name it is started by, the working
// folder or a terminal with typed answers. Tests about finding the lists install their own copy of
// the program with chosen lists beside it.
typedef std::vector<std::string> Args;

const char kInput[] = "Read  & abandon qwerty\n";
const char kDone[] = "任务顺利完成！\n";
// Written out here and not taken from the program's text table, so a change of wording shows up as
// a failure. It also follows the message when a path is refused at its check.
const char kUsage[] = "用法：lexorin [--report 报告文件] [--words 词表文件] 输入文件 四级词汇输出 六级词汇输出 其它词汇输出 Html文件输出\n"
    "      lexorin [--report 报告文件] [--words 词表文件] [--jobs 线程数] --out 输出文件夹 输入文件...\n"
    "      lexorin --merge 合并报告.json 报告.json...\n";

// A new folder with in.txt in it and none of the outputs. In all() index 0 is the input and 1 to 4
// are the outputs in command-line order, which the tests rely on when they replace one argument.
struct Folder {
    ScratchDir dir;
    Args outputs() const {
        return {dir.file("l4.txt"), dir.file("l6.txt"), dir.file("other.txt"), dir.file("page.htm")};
    }
    Args all() const {
        Args a = {dir.file("in.txt")};
        for (const std::string& o : outputs()) a.push_back(o);
        return a;
    }
    Folder() { writeBytes(dir.file("in.txt"), kInput); }
};

// Here abandon and read are both level 4, so the level-6 file is empty, and abandon comes first
// although the text begins with Read. On the page the capital stays, the double blank becomes two
// non-breaking ones, the ampersand is escaped, and only qwerty, which is in neither list, is
// coloured.
TEST(Batch, GradesAndReportsOnOneLine) {
    Folder f;
    ProgramRun run = runProgram(f.all());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
    EXPECT_EQ(readBytes(f.dir.file("l4.txt")), "abandon\r\nread\r\n");
    EXPECT_EQ(readBytes(f.dir.file("l6.txt")), "");
    EXPECT_EQ(readBytes(f.dir.file("other.txt")), "qwerty\r\n");
    EXPECT_EQ(readBytes(f.dir.file("page.htm")),
              "Read&nbsp;&nbsp;&amp; abandon <font color='#ff0000'>qwerty</font><br>\r\n");
    EXPECT_EQ(readBytes(f.dir.file("in.txt")), kInput);
}

TEST(Batch, PathsWithSpacesAndSlashesWork) {
    ScratchDir dir;
    std::string sub = dir.file("my texts");
    // The single quotes keep the blanks from splitting the names in the shell, and -p makes both
    // folders at once. They must exist before the run, since an output in a missing folder is
    // refused.
    ASSERT_EQ(system(("mkdir -p '" + sub + "/out dir'").c_str()), 0);
    writeBytes(sub + "/essay one.txt", "Hello world\n");
    ProgramRun run = runProgram({sub + "/essay one.txt", sub + "/out dir/4 a.txt", sub + "/out dir/6 b.txt",
                                 sub + "/out dir/x c.txt", sub + "/out dir/p d.htm"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
    EXPECT_EQ(readBytes(sub + "/out dir/4 a.txt"), "hello\r\nworld\r\n");
}

// A failure met in the grading gives its message alone, with 1, 2 or 3. A path refused at its
// check gives 2 and the usage after the message, so for exit code 2 it is the usage that tells the
// two apart.
TEST(Batch, ExitCodesAndMessages) {
    struct Case {
        const char* name;
        int slot;              // the argument replaced, or -1
        const char* argument;  // "IN" stands for the input's own path
        int exitCode;
        std::string message;
    } cases[] = {
        {"an output that is the input", 3, "IN", 2, "无法打开输出文件。\n"},
        {"an output that cannot be written", 4, "/dev/full", 3, "无法写入输出文件。\n"},
        {"an input that cannot be read", 0, ".", 1, "无法打开输入文件。\n"},
        // Refused at its check: named, with why, and then the usage, as where
        // fewer paths are given ("%s" is the path, "%d" its folder).
        {"a missing input opens no batch run", 0, "missing.txt", 2, std::string("%s：无法打开输入文件。\n") + kUsage},
        {"an output in a missing folder", 4, "no-such-dir/page.htm", 2,
         std::string("文件夹 %d 不存在，无法写入 %s。\n") + kUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        Args args = f.all();
        std::string argument = c.argument;
        // A name without a leading slash is put in the scratch folder, so "." becomes that folder
        // itself, which exists but cannot be read as a text. /dev/full is used as it stands.
        if (argument == "IN")
            argument = f.dir.file("in.txt");
        else if (argument[0] != '/')
            argument = f.dir.file(argument);
        args[c.slot] = argument;
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        std::string message = c.message;
        // Fills the first %s left until none remains, so the argument must not hold a %s itself or
        // the loop would not end.
        for (size_t at; (at = message.find("%s")) != std::string::npos;) message.replace(at, 2, argument);
        // The folder is the path up to its last slash: for no-such-dir/page.htm it ends in
        // no-such-dir.
        for (size_t at; (at = message.find("%d")) != std::string::npos;)
            message.replace(at, 2, argument.substr(0, argument.rfind('/')));
        EXPECT_EQ(run.errors, message);
        EXPECT_EQ(readBytes(f.dir.file("in.txt")), kInput);
    }
}

// The checks may create outputs along the way. Without a terminal, those left by an earlier pass
// raise no question, so one Folder serves all five passes.
TEST(Batch, FewerThanFivePathsShowTheUsage) {
    Folder f;
    for (size_t given = 0; given < 5; ++given) {
        Args all = f.all();
        // Both iterators must belong to one vector, so the result of f.all() is kept first; two
        // calls would give two vectors.
        Args args(all.begin(), all.begin() + static_cast<long>(given));
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitCode, 2) << given;
        EXPECT_EQ(run.errors, kUsage) << given;
    }
}

// "lexorin in a b c d.htm --report r.json" once ended with the done message
// and no report: the option after the paths was dropped in silence.
TEST(Batch, AnOptionAfterThePathsEndsWithTwoAndTouchesNothing) {
    for (const char* option : {"--report", "--jobs=2"}) {
        Folder f;
        Args args = f.all();
        args.push_back(option);
        args.push_back(f.dir.file("r.json"));
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.errors, std::string("选项须写在路径前面：") + option + "\n" + kUsage);
        // The path checks would have created these files empty, so their absence shows that the
        // refusal comes earlier.
        for (const std::string& output : f.outputs()) EXPECT_FALSE(fileExists(output)) << output;
        EXPECT_FALSE(fileExists(f.dir.file("r.json")));
    }
}

TEST(Batch, AMissingWordListEndsWithOne) {
    std::string level4 = shippedList("Grade_4.txt");
    std::string level6 = shippedList("Grade_6.txt");
    // Pass 0 leaves out the level-4 list and pass 1 the level-6 list, a null pointer standing for
    // the one not installed. The message names both files either way.
    for (int missing = 0; missing < 2; ++missing) {
        Folder f;
        std::string program = installProgram(f.dir.path(), missing == 0 ? nullptr : &level4,
                                              missing == 1 ? nullptr : &level6);
        RunOptions options;
        options.program = program;
        ProgramRun run = runProgram(f.all(), options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, "无法打开词典文件，请检查Grade_4.txt和Grade_6.txt是否存在。\n");
        EXPECT_EQ(readBytes(f.dir.file("page.htm")), "");  // created by its check, then left
    }
}

TEST(Batch, TheListsAreFoundWhenStartedByItsBareName) {
    ScratchDir bin;
    // These lists put qwerty in level 4 and read in level 6, unlike the shipped ones, so the
    // outputs below show which lists were used.
    std::string level4 = "qwerty\n";
    std::string level6 = "read\n";
    installProgram(bin.path(), &level4, &level6);
    Folder f;
    RunOptions options;
    options.argv0 = "lexorin";
    // The bin folder comes first in the search path, so the bare name finds this copy. The working
    // folder has the input but no lists, and the relative paths below are resolved there.
    options.pathVariable = bin.path() + ":/usr/bin:/bin";
    options.directory = f.dir.path();
    ProgramRun run = runProgram({"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"}, options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
    EXPECT_EQ(readBytes(f.dir.file("l4.txt")), "qwerty\r\n");
    EXPECT_EQ(readBytes(f.dir.file("l6.txt")), "read\r\n");
}

// An installed program is started through a link in another folder, by the
// link's full path: the lists are found beside the file the link leads to.
TEST(Batch, TheListsAreFoundBesideTheExecutableWhenStartedThroughALink) {
    // The program and its lists go to lib, while bin gets the link alone, so looking beside the
    // started path finds nothing.
    ScratchDir lib, bin;
    std::string level4 = "qwerty\n";
    std::string level6 = "read\n";
    std::string program = installProgram(lib.path(), &level4, &level6);
    std::string link = bin.file("lexorin");
    ASSERT_EQ(symlink(program.c_str(), link.c_str()), 0);
    Folder f;
    RunOptions options;
    options.program = link;
    ProgramRun run = runProgram(f.all(), options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
    EXPECT_EQ(readBytes(f.dir.file("l4.txt")), "qwerty\r\n");
    EXPECT_EQ(readBytes(f.dir.file("l6.txt")), "read\r\n");
}

// Only an explicit yes overwrites; any other answer, or none, keeps the file.
TEST(Batch, TheOverwriteQuestionIsAskedOnTheTerminal) {
    // The answer is compared as a whole once the blanks around it are dropped, so a Y between
    // blanks passes while "ye" and "yes please" do not. The byte 0x04 typed on a terminal means
    // end of input; with hangUp nothing is typed at all.
    struct Case {
        const char* name;
        const char* typed;
        bool hangUp;
        bool overwritten;
    } cases[] = {
        {"y", "y\n", false, true},
        {"Y with blanks", "  Y\t\n", false, true},
        {"yes", "yes\n", false, true},
        {"YES", "YES\n", false, true},
        {"是", "是\n", false, true},
        {"是 with blanks", " 是 \n", false, true},
        {"n", "n\n", false, false},
        {"NO", "NO\n", false, false},
        {"No CR LF", "No\r\n", false, false},
        {"否", "否\n", false, false},
        {"n with blanks", " n \n", false, false},
        {"an empty line", "\n", false, false},
        {"another word", "nope\n", false, false},
        {"yes and more", "yes please\n", false, false},
        {"half a yes", "ye\n", false, false},
        {"end of input", "\x04", false, false},
        {"hang-up", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        // Just this output exists, so the question comes once and one typed line is enough.
        writeBytes(f.dir.file("other.txt"), "keep me");
        RunOptions options;
        options.withTerminal = true;
        options.typed = c.typed;
        options.hangUp = c.hangUp;
        ProgramRun run = runProgram(f.all(), options);
        EXPECT_EQ(run.exitCode, c.overwritten ? 0 : 2);
        EXPECT_NE(run.terminal.find("文件 other.txt 已存在，是否覆盖？ [y/N] "), std::string::npos)
            << run.terminal;
        EXPECT_EQ(readBytes(f.dir.file("other.txt")), c.overwritten ? "qwerty\r\n" : "keep me");
        // The question went to the terminal, so the error output holds the closing text alone. A
        // declined output ends like too few paths, with the usage and no reason.
        EXPECT_EQ(run.errors, c.overwritten ? kDone : kUsage);
    }
}

// The question is asked whenever the output is there, even when it may be
// written but not read; root reads every file, so the program runs as 65534.
TEST(Batch, AnOutputThatCannotBeReadRaisesTheQuestion) {
    for (const char* typed : {"n\n", "y\n"}) {
        SCOPED_TRACE(typed);
        Folder f;
        // User 65534 must be able to create the other outputs here and to read the input. Mode
        // 0222 lets it write other.txt but not read it, so a check that opened the file for
        // reading would take it as absent.
        chmod(f.dir.path().c_str(), 0777);
        chmod(f.dir.file("in.txt").c_str(), 0644);
        writeBytes(f.dir.file("other.txt"), "keep me");
        chmod(f.dir.file("other.txt").c_str(), 0222);
        RunOptions options;
        options.withTerminal = true;
        options.unprivileged = true;
        options.typed = typed;
        ProgramRun run = runProgram(f.all(), options);
        // Here 126 means that the program could not be started as that user; stopping keeps this
        // apart from a wrong exit code.
        ASSERT_NE(run.exitCode, 126) << "cannot run the program as user 65534 here";
        bool yes = typed[0] == 'y';
        EXPECT_EQ(run.exitCode, yes ? 0 : 2) << run.errors;
        EXPECT_NE(run.terminal.find("文件 other.txt 已存在，是否覆盖？"), std::string::npos) << run.terminal;
        EXPECT_EQ(readBytes(f.dir.file("other.txt")), yes ? "qwerty\r\n" : "keep me");
    }
}

// A directory is refused as an output without asking whether to overwrite it.
TEST(Batch, ADirectoryAsAnOutputIsRefusedWithoutTheQuestion) {
    Folder f;
    Args args = f.all();
    args[3] = f.dir.file("folder");
    mkdir(args[3].c_str(), 0755);
    RunOptions options;
    options.withTerminal = true;
    // A yes is ready, so if the question were asked the folder would get past it; the terminal
    // must not show the question's words at all.
    options.typed = "y\n";
    ProgramRun run = runProgram(args, options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.terminal.find("已存在"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.errors, args[3] + " 是一个文件夹，不能作为输出文件。\n" + kUsage);
}

// The default options give no terminal, so there is nobody to ask and the old text is replaced. A
// script that must keep an existing file has to look for it before it starts the program.
TEST(Batch, WithoutATerminalAnExistingOutputIsOverwritten) {
    Folder f;
    writeBytes(f.dir.file("other.txt"), "old");
    ProgramRun run = runProgram(f.all());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readBytes(f.dir.file("other.txt")), "qwerty\r\n");
}

}  // namespace
