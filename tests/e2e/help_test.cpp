// --help as users read it: every form of the command, every option and every
// exit code, in Chinese with the option names in English; and the man page,
// which says the same in English, names the same options and codes.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

typedef std::set<std::string> Names;

// Every match of the first group of `pattern` in `text`.
Names matches(const std::string& text, const std::string& pattern) {
    Names found;
    std::regex re(pattern);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), re); m != std::sregex_iterator(); ++m)
        found.insert((*m)[1]);
    return found;
}

std::string helpText() {
    ScratchDir dir;
    RunOptions inDir;
    inDir.directory = dir.path();
    ProgramRun run = runProgram({"--help"}, inDir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    return run.output;
}

// The exit codes listed under the help's "退出码：" heading.
Names helpExitCodes(const std::string& help) {
    size_t at = help.find("退出码：");
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? Names() : matches(help.substr(at), "\n  ([0-9]+)  ");
}

// The man page's options, and its exit codes under EXIT STATUS.
std::string manPage() { return readBytes(sourcePath("packaging/linux/lexorin.1")); }
Names manOptions(const std::string& page) { return matches(page, "\\\\-\\\\-([a-z]+)"); }
Names manExitCodes(const std::string& page) {
    size_t at = page.find(".SH EXIT STATUS");
    size_t end = page.find(".SH", at + 1);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? Names() : matches(page.substr(at, end - at), "\n\\.B ([0-9]+)\n");
}

TEST(Help, NamesEveryOptionAndExitCodeAndTouchesNothing) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), "Some words\n");
    RunOptions inDir;
    inDir.directory = dir.path();
    ProgramRun run = runProgram({"--help", "in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"}, inDir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    for (const char* name : {"l4.txt", "l6.txt", "other.txt", "page.htm"})
        EXPECT_FALSE(fileExists(dir.file(name))) << name;

    const std::string& help = run.output;
    EXPECT_EQ(help.rfind("用法：\n  lexorin ", 0), 0u) << help;
    for (const char* option : {"--report 报告文件", "--out 输出文件夹", "--jobs 线程数", "--merge 合并报告.json 报告.json...",
                               "--help", "--version"})
        EXPECT_NE(help.find(std::string("\n  ") + option + "\n"), std::string::npos) << option;
    EXPECT_EQ(helpExitCodes(help), Names({"0", "1", "2", "3"}));
}

// An option the help names is one the program reads: asked without its
// value or with a bad one, it is never reported as unknown.
TEST(Help, EveryOptionItNamesIsOneTheProgramReads) {
    std::string help = helpText();
    Names options = matches(help, "\n  --([a-z]+)");
    EXPECT_GE(options.size(), 6u);
    for (const std::string& option : options) {
        ScratchDir dir;
        RunOptions inDir;
        inDir.directory = dir.path();
        ProgramRun run = runProgram({"--" + option, "--bogus"}, inDir);
        EXPECT_EQ(run.errors.find("未知的选项：--" + option), std::string::npos) << run.errors;
    }
    ProgramRun unknown = runProgram({"--bogus"});
    EXPECT_NE(unknown.errors.find("未知的选项：--bogus"), std::string::npos) << unknown.errors;
}

// The forms of the command at the top name every option that the help
// explains below them, and so do the man page's.
TEST(Help, TheSynopsisNamesEveryOption) {
    std::string help = helpText();
    size_t end = help.find("\n\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(matches(help.substr(0, end), "--([a-z]+)"), matches(help.substr(end), "\n  --([a-z]+)"));
    std::string page = manPage();
    size_t from = page.find(".SH SYNOPSIS"), to = page.find(".SH DESCRIPTION");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(manOptions(page.substr(from, to - from)), manOptions(page));
}

TEST(Help, TheManPageNamesTheSameOptionsAndExitCodes) {
    std::string help = helpText();
    std::string page = manPage();
    EXPECT_EQ(manOptions(page), matches(help, "--([a-z]+)"));
    EXPECT_EQ(manExitCodes(page), helpExitCodes(help));
}

}  // namespace
