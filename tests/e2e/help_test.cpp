// --help as users read it: every form of the command, every option and every
// exit code, in Chinese with the option names in English; and the man page,
// which says the same in English, names the same options and codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/guarded_run.h"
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
// An option's name as the page writes it, "\\-\\-no\\-families", read as "no-families".
Names manOptions(const std::string& page) {
    Names names;
    for (std::string name : matches(page, "\\\\-\\\\-([a-z]+(?:\\\\-[a-z]+)*)")) {
        name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
        names.insert(name);
    }
    return names;
}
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
    Names options = matches(help, "\n  --([a-z-]+)");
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
    EXPECT_EQ(matches(help.substr(0, end), "--([a-z-]+)"), matches(help.substr(end), "\n  --([a-z-]+)"));
    std::string page = manPage();
    size_t from = page.find(".SH SYNOPSIS"), to = page.find(".SH DESCRIPTION");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(manOptions(page.substr(from, to - from)), manOptions(page));
}

// Each exit code's lines under "退出码：", by code (a code's line and the
// lines that go on from it, indented further).
std::map<std::string, std::string> helpExitCodeLines(const std::string& help) {
    std::map<std::string, std::string> lines;
    size_t at = help.find("退出码：");
    if (at == std::string::npos) return lines;
    std::regex code("^  ([0-9]+)  (.*)$"), more("^     (.*)$");
    std::string current;
    size_t from = help.find('\n', at) + 1;
    while (from < help.size()) {
        size_t end = help.find('\n', from);
        if (end == std::string::npos) end = help.size();
        std::string line = help.substr(from, end - from);
        std::smatch m;
        if (std::regex_match(line, m, code)) lines[current = m[1]] = m[2];
        else if (!current.empty() && std::regex_match(line, m, more)) lines[current] += m[1].str();
        else current.clear();
        from = end + 1;
    }
    return lines;
}

// What the help says of each exit code is what the program does: for each
// case a clause of that code's lines and a run that it describes.
TEST(Help, EachExitCodeItListsIsTheOneTheProgramEndsWith) {
    std::map<std::string, std::string> lines = helpExitCodeLines(helpText());
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_NE(lines["2"].find("（显示用法；在 Windows 上打开对话框）"), std::string::npos) << lines["2"];
    const std::string level4 = shippedList("Grade_4.txt");
    const struct Case {
        const char* code;
        const char* clause;  // in that code's lines of the help
        std::vector<std::string> args;  // IN is a text, PDF a PDF, DIR a folder
        bool noLists;        // the program without its word lists
        long openFiles;      // ulimit -n, 0: as now
        bool usage;          // the usage text follows (where no run is made: this build has no dialog)
    } cases[] = {
        {"0", "分级完成，全部输出已写好", {"IN", "a", "b", "c", "d.htm"}, false, 0, false},
        {"0", "分级完成", {"--report", "r.json", "--out", "out", "IN", "IN"}, false, 0, false},
        {"1", "词汇表或已知词文件无法读取", {"IN", "a", "b", "c", "d.htm"}, true, 0, false},
        {"1", "词汇表或已知词文件无法读取", {"--known", "missing.txt", "--report", "r.json", "IN", "a", "b", "c", "d.htm"},
         false, 0, false},
        {"1", "输入文件打开后无法读取", {"DIR", "a", "b", "c", "d.htm"}, false, 0, false},
        {"1", "（用 --report、--words、--out 时）不是纯文本", {"--report", "r.json", "PDF", "a", "b", "c", "d.htm"}, false, 0, false},
        {"1", "（用 --report、--words、--out 时）不是纯文本", {"--words", "w.csv", "PDF", "a", "b", "c", "d.htm"}, false, 0, false},
        {"1", "（用 --report、--words、--out 时）不是纯文本", {"--out", "out", "PDF"}, false, 0, false},
        {"1", "用 --out 或 --merge 时输入文件不存在", {"--out", "out", "IN", "missing.txt"}, false, 0, false},
        {"1", "用 --out 或 --merge 时输入文件不存在", {"--merge", "m.json", "missing.json"}, false, 0, false},
        {"1", "能同时打开的文件太少", {"--out", "out", "IN", "IN"}, false, 9, false},
        {"2", "只给五个路径时输入文件不存在", {"missing.txt", "a", "b", "c", "d.htm"}, false, 0, true},
        {"2", "只给五个路径时输入文件不存在", {"--report", "r.json", "missing.txt", "a", "b", "c", "d.htm"}, false, 0, true},
        {"2", "或路径不齐五个", {"IN", "a", "b"}, false, 0, true},
        {"2", "输出文件无法打开", {"IN", "no/a", "b", "c", "d.htm"}, false, 0, true},
        {"2", "或是输入文件、词汇表或另一个输出", {"IN", "in.txt", "b", "c", "d.htm"}, false, 0, false},
        {"2", "或是输入文件、词汇表或另一个输出", {"IN", "a", "a", "c", "d.htm"}, false, 0, false},
        {"2", "选项有误", {"--bogus", "IN", "a", "b", "c", "d.htm"}, false, 0, true},
        {"3", "输出文件没有完整写入（例如磁盘已满）", {"IN", "a", "b", "c", "/dev/full"}, false, 0, false},
    };
    std::set<std::string> tried;
    for (const Case& c : cases) {
        std::string args;
        for (const std::string& a : c.args) args += " " + a;
        SCOPED_TRACE(std::string(c.code) + ":" + args);
        EXPECT_NE(lines[c.code].find(c.clause), std::string::npos) << lines[c.code];
        ScratchDir dir;
        writeBytes(dir.file("in.txt"), "Read the book and write a letter.\n");
        writeBytes(dir.file("x.pdf"), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        mkdir(dir.file("folder").c_str(), 0755);
        std::vector<std::string> argv;
        for (const std::string& a : c.args)
            argv.push_back(a == "IN" ? "in.txt" : a == "PDF" ? "x.pdf" : a == "DIR" ? "folder" : a);
        int exitCode;
        std::string errors;
        if (c.openFiles) {
            GuardOptions limited;
            limited.directory = dir.path();
            limited.openFileLimit = c.openFiles;
            GuardedRun run = runGuarded(argv, limited);
            exitCode = run.exitCode;
            errors = run.errors;
        } else {
            RunOptions options;
            options.directory = dir.path();
            if (c.noLists) {
                mkdir(dir.file("bin").c_str(), 0755);
                options.program = installProgram(dir.file("bin"), &level4, nullptr);
            }
            ProgramRun run = runProgram(argv, options);
            exitCode = run.exitCode;
            errors = run.errors;
        }
        EXPECT_EQ(std::to_string(exitCode), c.code) << errors;
        EXPECT_EQ(errors.find("用法：") != std::string::npos, c.usage) << errors;
        tried.insert(c.code);
    }
    EXPECT_EQ(tried.size(), lines.size());
    // A missing input of the five paths is no run made (2), not a failed one.
    EXPECT_EQ(lines["1"].find("输入文件无法打开"), std::string::npos) << lines["1"];
}

TEST(Help, TheManPageNamesTheSameOptionsAndExitCodes) {
    std::string help = helpText();
    std::string page = manPage();
    EXPECT_EQ(manOptions(page), matches(help, "--([a-z-]+)"));
    EXPECT_EQ(manExitCodes(page), helpExitCodes(help));
}

}  // namespace
