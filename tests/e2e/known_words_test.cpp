// The class's own known words (--known) through the whole program: they count
// as known for the reader and leave the words to teach, in every report
// mode; a merge of parts is the whole with them; a file that cannot be taken
// is named and nothing is written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

typedef std::vector<std::string> Args;
using nlohmann::json;

const char kDone[] = "任务顺利完成！\n";

// 11 tokens: homework (初中) 6, abdomen (考研) 2, obfuscate (GRE) in three
// forms; a 四级 reader knows the 6.
const char kText[] = "homework homework homework homework homework homework abdomen abdomen\n"
                     "obfuscate obfuscated obfuscating\n";
const int kTokens = 11;

Args fivePaths(const ScratchDir& dir, const std::string& input = "in.txt") {
    Args a = {dir.file(input)};
    for (const char* name : {"l4.txt", "l6.txt", "other.txt", "page.htm"}) a.push_back(dir.file(name));
    return a;
}

Args with(Args options, const Args& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// The headwords of a --words CSV, after its header.
std::set<std::string> headwordsOf(const std::string& csv) {
    std::set<std::string> words;
    size_t at = csv.find("\r\n");
    while (at != std::string::npos && at + 2 < csv.size()) {
        size_t end = csv.find("\r\n", at + 2);
        std::string line = csv.substr(at + 2, end - at - 2);
        words.insert(line.substr(0, line.find(',')));
        at = end;
    }
    return words;
}

// The report page's words to teach, and its list of the words the class
// knows: the words of the items between the headings.
std::set<std::string> pageWords(const std::string& page, const std::string& from, const std::string& to) {
    std::set<std::string> words;
    size_t at = page.find(from), end = to.empty() ? std::string::npos : page.find(to, at);
    if (at == std::string::npos) return words;
    const std::string mark = "<span class=\"word\">";  // a list's item, with its rung or not
    for (size_t k = page.find(mark, at); k != std::string::npos && k < end; k = page.find(mark, k + 1)) {
        size_t first = k + mark.size();
        words.insert(page.substr(first, page.find('<', first) - first));
    }
    return words;
}

// Known tokens of the reader: the coverage's four places give them exactly
// for a text this short.
int knownTokens(const json& verdict) { return static_cast<int>(std::lround(verdict.at("coverage").get<double>() * kTokens)); }

}  // namespace

TEST(KnownOption, KnownWordsAndTheirFormsLeaveTheWordsToTeachAndCountAsKnown) {
    const struct {
        const char* name;
        std::string file;
        int given;
        int tokens;  // of the text's words the file knows
        int gained;  // known tokens of the 四级 reader beyond those without the file
        std::set<std::string> taught;
        std::set<std::string> knownListed;
    } cases[] = {
        {"none", "", 0, 0, 0, {"homework", "abdomen", "obfuscate"}, {}},
        {"a word and its forms", "obfuscate\n", 1, 3, 3, {"homework", "abdomen"}, {"obfuscate", "obfuscated", "obfuscating"}},
        {"as Notepad saves it", "\xEF\xBB\xBF  OBFUSCATE \r\n\r\n\t\r\n", 1, 3, 3, {"homework", "abdomen"},
         {"obfuscate", "obfuscated", "obfuscating"}},
        {"a form given stands for its headword", "obfuscated\n", 1, 3, 3, {"homework", "abdomen"},
         {"obfuscate", "obfuscated", "obfuscating"}},
        {"two words, by their plural and -ing forms", "abdomens\nobfuscating\n", 2, 5, 5, {"homework"},
         {"abdomen", "obfuscate", "obfuscated", "obfuscating"}},
        {"words not in the text", "zebraqq\nlibrary\n", 2, 0, 0, {"homework", "abdomen", "obfuscate"}, {}},
        {"a word the reader knows already", "homework\n", 1, 6, 0, {"abdomen", "obfuscate"}, {"homework"}},
    };
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), kText);
    int baseline = -1;
    std::string baselineWords;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool given = std::string(c.name) != "none";
        Args known;
        if (given) {
            writeBytes(dir.file("known.txt"), c.file);
            known = {"--known", dir.file("known.txt")};
        }
        ProgramRun run = runProgram(with(known, with({"--report", dir.file("r.json"), "--words", dir.file("w.csv")}, fivePaths(dir))));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors, kDone);
        json verdict = json::parse(readBytes(dir.file("r.json"))).at("total").at("verdict");
        if (baseline < 0) {
            baseline = knownTokens(verdict);
            EXPECT_EQ(baseline, 6);
            EXPECT_FALSE(verdict.contains("known"));
            baselineWords = readBytes(dir.file("w.csv"));
        } else {
            EXPECT_EQ(knownTokens(verdict) - baseline, c.gained);
            EXPECT_EQ(verdict.at("known").at("given"), c.given);
            EXPECT_EQ(verdict.at("known").at("tokens"), c.tokens);
        }
        std::string words = readBytes(dir.file("w.csv"));
        // The lesson is the 四级 reader's: homework (初中) is known to it.
        std::set<std::string> lesson = c.taught;
        lesson.erase("homework");
        EXPECT_EQ(headwordsOf(words), lesson);
        if (c.tokens == 0) { EXPECT_EQ(words, baselineWords); }  // nothing of the text known: nothing changes
        // The page: the same words to teach, the known ones listed apart.
        ProgramRun page = runProgram(with(known, with({"--report", dir.file("r.htm")}, fivePaths(dir))));
        ASSERT_EQ(page.exitCode, 0) << page.errors;
        std::string html = readBytes(dir.file("r.htm"));
        EXPECT_EQ(pageWords(html, "<h2>需讲解的词", "<h2>专有名词"), c.taught);
        EXPECT_EQ(pageWords(html, "<h2>本班已知的词", ""), c.knownListed);
        EXPECT_EQ(html.find("<h2>本班已知的词") != std::string::npos, given);
    }
}

// Two texts graded apart and merged, with the same known words, are the two
// graded at once: the words' counts are the same, the known words a view.
TEST(KnownOption, AMergeOfPartsIsTheWholeWithTheSameKnownWords) {
    ScratchDir dir;
    writeBytes(dir.file("a.txt"), "homework homework abdomen obfuscated\n");
    writeBytes(dir.file("b.txt"), "homework abdomen abdomens obfuscate zebra\n");
    writeBytes(dir.file("known.txt"), "abdomen\n");
    const Args known = {"--known", dir.file("known.txt")};
    ProgramRun whole = runProgram(with(known, {"--report", dir.file("whole.json"), "--words", dir.file("whole.csv"), "--out",
                                               dir.file("whole"), dir.file("a.txt"), dir.file("b.txt")}));
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    for (const char* part : {"a", "b"}) {
        ProgramRun run = runProgram(with(known, {"--report", dir.file(std::string(part) + ".json"), "--out",
                                                 dir.file(part), dir.file(std::string(part) + ".txt")}));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    ProgramRun merged = runProgram(with({"--merge", dir.file("m.json")}, with(known, {dir.file("a.json"), dir.file("b.json")})));
    ASSERT_EQ(merged.exitCode, 0) << merged.errors;
    EXPECT_EQ(readBytes(dir.file("m.json")), readBytes(dir.file("whole.json")));
    json total = json::parse(readBytes(dir.file("m.json"))).at("total").at("verdict");
    EXPECT_EQ(total.at("known").at("tokens"), 3);
    EXPECT_EQ(headwordsOf(readBytes(dir.file("whole.csv"))), (std::set<std::string>{"obfuscate"}));  // homework: 初中
    // Merged without them, the same parts count no known words: the merge
    // counts again, for the words it is given.
    merged = runProgram({"--merge", dir.file("m.json"), dir.file("a.json"), dir.file("b.json")});
    ASSERT_EQ(merged.exitCode, 0) << merged.errors;
    EXPECT_FALSE(json::parse(readBytes(dir.file("m.json"))).at("total").at("verdict").contains("known"));
    // The summary page and each text's page say what the class knows.
    ProgramRun pages = runProgram(with(known, {"--report", dir.file("s.htm"), "--out", dir.file("pages"), dir.file("a.txt"),
                                               dir.file("b.txt")}));
    ASSERT_EQ(pages.exitCode, 0) << pages.errors;
    EXPECT_NE(readBytes(dir.file("s.htm")).find("本班已知词表 1 个词，在文中占 3 个词次"), std::string::npos);
    EXPECT_NE(readBytes(dir.file("pages/b.report.htm")).find("本班已知词表 1 个词，在文中占 2 个词次"), std::string::npos);
}

// A file that cannot be taken is named with why, exit 1, and nothing is
// written: not the report, the words, the classic outputs, a merge or a
// folder of --out. The classic run never reads it.
TEST(KnownOption, AFileThatIsNoUtf8TextIsRefusedAndNothingIsWritten) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), kText);
    writeBytes(dir.file("a.json"), "{}");
    const std::string path = dir.file("known.txt");
    const struct {
        const char* name;
        bool folder;
        std::string bytes;  // none: no file
        std::string message;
    } cases[] = {
        {"missing", false, "", "本班已知词文件 " + path + " 不存在或无法读取。"},
        {"a folder", true, "", "本班已知词文件 " + path + " 不存在或无法读取。"},
        {"GBK", false, "study\n\xB5\xA5\xB4\xCA\n",
         "本班已知词文件 " + path + " 第 2 行不是 UTF-8 编码。请用记事本打开它，另存为时把编码选为 UTF-8，再试。"},
        {"UTF-16", false, "\xFF\xFE" + utf16Of("study\n", false),
         "本班已知词文件 " + path + " 第 1 行不是 UTF-8 编码。请用记事本打开它，另存为时把编码选为 UTF-8，再试。"},
        {"binary", false, std::string("study\n\0\x01\x02", 9),
         "本班已知词文件 " + path + " 第 2 行含有控制字符（如空字符 NUL），不是纯文本。已知词文件须是每行一个单词的 UTF-8 纯文本。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        if (c.folder) std::filesystem::create_directory(path);
        else if (!c.bytes.empty()) writeBytes(path, c.bytes);
        const Args runs[] = {
            with({"--known", path, "--report", dir.file("r.htm"), "--words", dir.file("w.csv")}, fivePaths(dir)),
            with({"--known", path, "--report", dir.file("r.json"), "--out", dir.file("out")}, {dir.file("in.txt")}),
            {"--known", path, "--merge", dir.file("m.json"), dir.file("a.json")},
        };
        for (const Args& args : runs) {
            ProgramRun run = runProgram(args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.errors, c.message + "\n");
            for (const char* made : {"r.htm", "w.csv", "l4.txt", "l6.txt", "other.txt", "page.htm", "r.json", "out", "m.json"})
                EXPECT_FALSE(fileExists(dir.file(made))) << made;
        }
        if (c.folder) std::filesystem::remove(path);
    }
    // The classic run, with the option beside its five paths, never opens it.
    ProgramRun classic = runProgram(with({"--known", path}, fivePaths(dir)));
    EXPECT_EQ(classic.exitCode, 0) << classic.errors;
    EXPECT_EQ(classic.errors, kDone);
}
