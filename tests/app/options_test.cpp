// Reading the options from the token list, as both systems split it.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/message_text.h"
#include "tests/fake_platform.h"

namespace {

// The outcome of one parse. The tests read options only when ok is true and compare error only
// when it is false.
struct Parsed {
    bool ok;
    Options options;
    std::string error;
};

Parsed parse(const char* commandLine) {
    resetFakePlatform();
    StringList tokens = splitCommandLine(commandLine);
    Parsed p;
    p.ok = parseOptions(fakeShell(), tokens, p.options, p.error);
    return p;
}

TEST(Options, WhereTheOptionsEndAndThePathsBegin) {
    struct Case {
        const char* line;
        std::string report;
        bool help, version;
        // An index into the tokens, where 0 is the program itself. In "p --report r.json in a b c
        // d" the option and its value are tokens 1 and 2, so the paths begin at 3. With no path
        // left it equals the token count, as for "p" alone, where it is 1.
        uint32_t firstPath;
    } cases[] = {
        {"p in a b c d", "", false, false, 1},
        {"p", "", false, false, 1},
        {"p --report r.json in a b c d", "r.json", false, false, 3},
        {"p --report=r.csv in", "r.csv", false, false, 2},
        {"p --report R.JSON in", "R.JSON", false, false, 3},
        {"p --version --report r.json", "r.json", false, true, 4},
        {"p --help", "", true, false, 2},
        {"p -- --report a b", "", false, false, 2},           // after "--" all are paths
        {"p --report r.json -- -- a", "r.json", false, false, 4},
        {"p in --report r.json", "", false, false, 1},        // after a path, no options
        {"p -h --bogus", "", false, false, 1},               // one dash: a path
        {"p --report \"my report.json\" in", "my report.json", false, false, 3},
        {"p --report=--odd.json in", "--odd.json", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Parsed p = parse(c.line);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.report, c.report);
        EXPECT_EQ(p.options.help, c.help);
        EXPECT_EQ(p.options.version, c.version);
        EXPECT_EQ(p.options.firstPath, c.firstPath);
    }
}

TEST(Options, EveryWrongOptionIsNamedInOneLine) {
    // Option names are matched by exact case, though the report's extension is not. A value in its
    // own token may not look like an option, so "--report --help" lacks one, while
    // --report=--odd.json in the test above is accepted. Only the last extension counts, which
    // refuses r.json.bak, and an unknown option is named without its value.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"p --bogus in", "未知的选项：--bogus"},
        {"p --bogus=1 in", "未知的选项：--bogus"},
        {"p --Report r.json in", "未知的选项：--Report"},
        {"p ---report r.json", "未知的选项：---report"},
        {"p --report", "选项 --report 缺少值。"},
        {"p --report=", "选项 --report 缺少值。"},
        {"p --report --help", "选项 --report 缺少值。"},
        {"p --report \"\" in", "选项 --report 缺少值。"},
        {"p --report r.txt in", "报告文件的扩展名须是 .json、.csv、.htm 或 .html：r.txt"},
        {"p --report json in", "报告文件的扩展名须是 .json、.csv、.htm 或 .html：json"},
        {"p --report r.json.bak in", "报告文件的扩展名须是 .json、.csv、.htm 或 .html：r.json.bak"},
        {"p --report a.json --report b.csv", "选项 --report 只能给一次。"},
        {"p --version --version", "选项 --version 只能给一次。"},
        {"p --help=yes", "选项 --help 不带值。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Parsed p = parse(c.line);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

// A value is named whole however long it is: a message is never cut, least
// of all inside a character of a name (UTF-8 here, GBK on Windows: "中" is
// three bytes or two, so some cut would fall inside one).
TEST(Options, ALongValueIsNamedWhole) {
    for (size_t length : {400u, 1021u, 1022u, 1023u, 2000u}) {
        std::string name;
        while (name.size() < length) name += "中";
        name += ".txt";
        SCOPED_TRACE(name.size());
        for (const std::string& line : {"p --report \"" + name + "\" in", "p --words \"" + name + "\" in",
                                        "p --jobs \"" + name + "\" --out d in"}) {
            Parsed p = parse(line.c_str());
            EXPECT_FALSE(p.ok);
            ASSERT_GE(p.error.size(), name.size());
            EXPECT_EQ(p.error.substr(p.error.size() - name.size()), name);
        }
    }
}

// The short usage, shown after every option error and where there is no
// dialog, names every option that takes a value.
TEST(Options, TheShortUsageNamesEveryOption) {
    resetFakePlatform();
    std::string usage = usageText(fakeShell());
    for (const char* name : {"--report", "--words", "--jobs", "--out", "--merge"})
        EXPECT_NE(usage.find(std::string(name) + " "), std::string::npos) << name;
}

// Worker counts are decimal digits only, 1 to 1024; every other spelling that
// a number reader might take is refused in the string table's words.
TEST(Options, JobsTakesDecimalDigitsOnly) {
    // 0001 passes as 1, so leading zeros are allowed, but 99999999999999999999 is beyond 64 bits
    // and must be refused, not wrapped into the range. The last value is a full-width digit, which
    // does not count as a decimal digit here.
    struct Case {
        const char* value;
        unsigned jobs;  // 0: refused
    } cases[] = {
        {"1", 1},     {"8", 8},     {"1024", 1024}, {"0001", 1}, {"0", 0},    {"1025", 0},
        {"1e3", 0},   {"+4", 0},    {"-4", 0},      {"0x10", 0}, {" 4", 0},   {"4 ", 0},
        {"4.0", 0},   {"010a", 0},  {"99999999999999999999", 0}, {"２", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both spellings of the option must judge the value alike. The quotes keep the blanks of "
        // 4" and "4 " inside the token, so they reach the parser.
        for (std::string line : {std::string("p --jobs \"") + c.value + "\" --out d a.txt",
                                 std::string("p \"--jobs=") + c.value + "\" --out d a.txt"}) {
            Parsed p = parse(line.c_str());
            if (c.jobs) {
                ASSERT_TRUE(p.ok) << p.error;
                EXPECT_EQ(p.options.jobs, c.jobs);
            } else {
                EXPECT_FALSE(p.ok);
                EXPECT_EQ(p.error, std::string("选项 --jobs 的值须是 1 到 1024 之间的整数：") + c.value);
            }
        }
    }
}

// The reader by its Chinese or ASCII name, 四级 when not given; any other
// name refused in the string table's words.
TEST(Options, ReaderTakesTheRungsByName) {
    EXPECT_EQ(parse("p --report r.json in").options.reader, Rung::Cet4);
    const struct {
        const char* value;
        Rung reader;
        bool ok;
    } cases[] = {
        {"初中", Rung::Junior, true},  {"junior", Rung::Junior, true}, {"高中", Rung::Senior, true},
        {"senior", Rung::Senior, true}, {"四级", Rung::Cet4, true},     {"cet4", Rung::Cet4, true},
        {"六级", Rung::Cet6, true},    {"CET6", Rung::Cet6, true},     {"考研", Rung::Kaoyan, true},
        {"kaoyan", Rung::Kaoyan, true}, {"雅思", Rung::IeltsToefl, true}, {"ielts", Rung::IeltsToefl, true},
        {"GRE", Rung::Gre, true},      {"gre", Rung::Gre, true},       {"超出 GRE", Rung::Cet4, false},
        {"toefl2", Rung::Cet4, false}, {"cet", Rung::Cet4, false},     {"四", Rung::Cet4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (std::string line : {std::string("p --reader \"") + c.value + "\" --report r.json in",
                                 std::string("p \"--reader=") + c.value + "\" --report r.json in"}) {
            Parsed p = parse(line.c_str());
            EXPECT_EQ(p.ok, c.ok) << p.error;
            if (c.ok) {
                EXPECT_EQ(p.options.reader, c.reader);
            } else {
                EXPECT_EQ(p.error, std::string("选项 --reader 的值须是 初中、高中、四级、六级、考研、雅思、GRE 之一"
                                               "（或 junior、senior、cet4、cet6、kaoyan、ielts、gre）：") +
                                       c.value);
            }
        }
    }
    // A merge counts the rungs again from the reports' words, for its reader.
    Parsed merged = parse("p --reader gre --merge m.json a.json");
    EXPECT_TRUE(merged.ok) << merged.error;
    EXPECT_EQ(merged.options.reader, Rung::Gre);
}

TEST(Options, TheProgramsOwnOptionsAreKnownByName) {
    // Only the part before the equals sign is compared, and the value is not judged: --help=x
    // counts as an option name though parsing refuses a value for --help. A longer name such as
    // --reports does not match.
    for (const char* name : {"--report", "--out", "--jobs", "--merge", "--help", "--version",
                             "--report=r.json", "--jobs=2", "--help=x"})
        EXPECT_TRUE(isOptionName(name)) << name;
    for (const char* other : {"--", "--bogus", "-report", "report", "--Report", "---report", "", "--reports"})
        EXPECT_FALSE(isOptionName(other)) << other;
}

}  // namespace
