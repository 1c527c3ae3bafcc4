// Many texts in one run of the built program: each text's four files as the
// classic run writes them, failures reported at the end with the worst code,
// and the progress line on a terminal only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "os/threads.h"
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

// A program without threads grades every text before it could show a line.
#if LEXORIN_HAS_THREADS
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
#endif

}  // namespace

namespace {

// Real texts, two of them of one name, a CR LF text and a GBK one.
Args realTexts() {
    return {sourcePath("data/samples/english.txt"), sourcePath("tests/fixtures/golden/english/input.txt"),
            sourcePath("tests/fixtures/golden/crlf/input.txt"), sourcePath("data/samples/chinese_gbk.txt"),
            sourcePath("tests/fixtures/golden/chinese_gbk/input.txt")};
}

TEST(ManyTexts, ReportsOfPartsMergeIntoTheReportOfTheWhole) {
    ScratchDir dir;
    Args texts = realTexts();
    std::string out = dir.file("out");
    ASSERT_EQ(runProgram(withInputs({"--report", dir.file("whole.json"), "--out", out}, texts)).exitCode, 0);
    std::string whole = readBytes(dir.file("whole.json"));
    nlohmann::json parsed = nlohmann::json::parse(whole);
    ASSERT_EQ(parsed["texts"].size(), texts.size());
    EXPECT_EQ(parsed["texts"][1]["name"], "input.txt");
    EXPECT_EQ(parsed["lists"].get<std::string>().size(), 16u);
    // The total's bands hold its words but the names, acronyms and
    // abbreviations, each word once: so a merge must count them again.
    const nlohmann::json& total = parsed["total"];
    uint64_t bandTokens = 0, bandTypes = 0;
    for (const auto& band : total["bands"].items()) {
        bandTokens += band.value()["tokens"].get<uint64_t>();
        bandTypes += band.value()["types"].get<uint64_t>();
        EXPECT_EQ(total["band_words"][band.key()].size(), band.value()["types"].get<uint64_t>()) << band.key();
    }
    EXPECT_EQ(total["bands"].size(), 22u);
    uint64_t apart = 0, apartTypes = 0;
    for (const char* key : {"names", "acronyms", "abbreviations"}) {
        apart += total[key]["tokens"].get<uint64_t>();
        apartTypes += total[key]["types"].get<uint64_t>();
    }
    EXPECT_EQ(bandTokens + apart, total["tokens"].get<uint64_t>());
    EXPECT_EQ(bandTypes + apartTypes, total["types"].get<uint64_t>());

    for (size_t cut = 1; cut < texts.size(); ++cut) {
        SCOPED_TRACE(cut);
        Args first(texts.begin(), texts.begin() + cut), second(texts.begin() + cut, texts.end());
        ASSERT_EQ(runProgram(withInputs({"--report", dir.file("h1.json"), "--out", out}, first)).exitCode, 0);
        // The second half as the classic run of one text reports it, when it is one.
        if (second.size() == 1)
            ASSERT_EQ(runProgram({"--report", dir.file("h2.json"), second[0], dir.file("o4"), dir.file("o6"),
                                  dir.file("oo"), dir.file("page.htm")}).exitCode, 0);
        else
            ASSERT_EQ(runProgram(withInputs({"--report", dir.file("h2.json"), "--jobs", "3", "--out", out}, second)).exitCode, 0);
        ProgramRun merge = runProgram({"--merge", dir.file("m.json"), dir.file("h1.json"), dir.file("h2.json")});
        ASSERT_EQ(merge.exitCode, 0) << merge.errors;
        EXPECT_EQ(merge.errors, "已合并 2 份报告，共 " + std::to_string(texts.size()) + " 篇文本。\n");
        EXPECT_EQ(readBytes(dir.file("m.json")), whole);
    }
}

TEST(ManyTexts, TheReportCoversTheTextsGradedInInputOrder) {
    ScratchDir dir;
    Args texts = realTexts();
    texts.insert(texts.begin() + 2, dir.file("missing.txt"));
    std::string out = dir.file("out");
    // The summary page beside the pages links each text's own report page by
    // name, from "./"; the text that failed follows the graded ones, with why.
    ProgramRun run = runProgram(withInputs({"--report", out + "/summary.htm", "--out", out}, texts));
    EXPECT_EQ(run.exitCode, 1);
    std::string page = readBytes(out + "/summary.htm");
    size_t lastLink = 0;
    for (const char* name : {"english", "input", "input-2", "chinese_gbk", "input-3"}) {
        std::string link = std::string(name) + ".report.htm";
        size_t at = page.find("href=\"./" + link + "\"");
        EXPECT_NE(at, std::string::npos) << link;
        if (at != std::string::npos && at > lastLink) lastLink = at;
        std::string own = readBytes(out + "/" + link);
        EXPECT_NE(own.find("<h1>词汇分析："), std::string::npos) << link;
        EXPECT_NE(own.find("<div class=\"text\">"), std::string::npos) << link;
    }
    size_t failed = page.find("<td class=\"name\">" + dir.file("missing.txt") +
                              "</td><td class=\"name\" data-label=\"原因\">无法打开输入文件。</td>");
    EXPECT_NE(failed, std::string::npos);
    EXPECT_LT(lastLink, failed);
    // The CSV: a row a text graded, the total, then the failed texts.
    ASSERT_EQ(runProgram(withInputs({"--report", dir.file("r.csv"), "--out", out}, texts)).exitCode, 1);
    std::string csv = readBytes(dir.file("r.csv"));
    size_t rows = 0;
    for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 1)) ++rows;
    EXPECT_EQ(rows, 1 + 5 + 1 + 1 + 1 + 1u);  // the header, the texts graded, the total, a gap, the failed
    // In input order: the first text graded first, the total after the texts.
    EXPECT_EQ(csv.find("\r\nenglish.txt,"), csv.find("\r\n"));
    EXPECT_NE(csv.find("\r\ninput.txt,", csv.find("\r\nenglish.txt,")), std::string::npos);
    EXPECT_LT(csv.rfind("\r\ninput.txt,"), csv.rfind("\r\ntotal,"));
    EXPECT_NE(csv.find("\r\n\r\nfailed,reason\r\nmissing.txt,无法打开输入文件。\r\n"), std::string::npos);
    // The JSON: a "failed" array of names and reasons, in input order.
    texts.push_back(dir.file("gone.txt"));
    ASSERT_EQ(runProgram(withInputs({"--report", dir.file("r.json"), "--out", out}, texts)).exitCode, 1);
    nlohmann::json json = nlohmann::json::parse(readBytes(dir.file("r.json")));
    EXPECT_EQ(json["texts"].size(), 5u);
    EXPECT_EQ(json["failed"], nlohmann::json::parse(R"([{"name":"missing.txt","reason":"无法打开输入文件。"},
                                                        {"name":"gone.txt","reason":"无法打开输入文件。"}])"));
    texts.pop_back();
    // A page elsewhere links the pages relative to itself too, so that they
    // still link when the folders are moved together, and show no local path:
    // above DIR, beside it, below it, and through another spelling of DIR.
    ASSERT_EQ(system(("mkdir -p '" + dir.file("side/deep") + "' '" + out + "/sub'").c_str()), 0);
    ASSERT_EQ(symlink(out.c_str(), dir.file("link").c_str()), 0);
    const struct {
        std::string page, out, link;
    } elsewhere[] = {
        {dir.file("elsewhere.html"), out, "./out/english.report.htm"},
        {dir.file("side/r.html"), out, "./../out/english.report.htm"},
        {dir.file("side/deep/r.html"), dir.file("side/../out"), "./../../out/english.report.htm"},
        {out + "/sub/r.html", out, "./../english.report.htm"},
        {dir.file("side/r2.html"), dir.file("link"), "./../out/english.report.htm"},
    };
    for (const auto& e : elsewhere) {
        SCOPED_TRACE(e.page);
        ASSERT_EQ(runProgram(withInputs({"--report", e.page, "--out", e.out}, {texts[0]})).exitCode, 0);
        std::string page = readBytes(e.page);
        EXPECT_NE(page.find("href=\"" + e.link + "\""), std::string::npos);
        EXPECT_EQ(page.find("file:"), std::string::npos);
        EXPECT_TRUE(fileExists(e.page.substr(0, e.page.rfind('/') + 1) + e.link));
    }
    // The report is no text's output.
    run = runProgram({"--report", out + "/english.htm", "--out", out, texts[0]});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "报告 " + out + "/english.htm 会覆盖一篇输入文件或输出文件。\n1 篇文本全部完成。\n");
    expectAsClassic(texts[0], out + "/english");
    run = runProgram({"--report", out + "/english.report.htm", "--out", out, texts[0]});
    EXPECT_EQ(run.exitCode, 2);
}

// A double quote is a byte of a POSIX name: a text so named is graded under
// its name, and one that cannot be opened is named as it was given.
TEST(ManyTexts, ANameWithADoubleQuoteIsThatName) {
    ScratchDir dir;
    writeBytes(dir.file("say \"hi\".txt"), "Read the book.\n");
    std::string gone = dir.file("gone\".txt");
    ProgramRun run = runProgram({"--report", dir.file("r.json"), "--out", dir.file("out"),
                                 dir.file("say \"hi\".txt"), gone});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, gone + "：无法打开输入文件。\n2 篇文本中 1 篇完成，1 篇失败。\n");
    expectAsClassic(dir.file("say \"hi\".txt"), dir.file("out/say \"hi\""));
    nlohmann::json json = nlohmann::json::parse(readBytes(dir.file("r.json")));
    EXPECT_EQ(json["failed"], nlohmann::json::parse(R"([{"name":"gone\".txt","reason":"无法打开输入文件。"}])"));
    ASSERT_EQ(json["texts"].size(), 1u);
    EXPECT_EQ(json["texts"][0]["name"], "say \"hi\".txt");
}

// Names are the user's files' names, which anyone may have chosen: none makes
// a link that runs script or a cell that a spreadsheet evaluates.
TEST(ManyTexts, NoNameCanRunAnything) {
    ScratchDir dir;
    Args texts;
    for (const char* name : {"javascript:document.body.innerHTML='x';y.txt", "=HYPERLINK(1).txt", "+1.txt", "-1.txt",
                             "@a.txt", "\tt.txt", "\rr.txt", "two\nlines.txt", "plain.txt"}) {
        writeBytes(dir.file(name), "Read the book.\n");
        texts.push_back(dir.file(name));
    }
    std::string out = dir.file("out");
    ASSERT_EQ(runProgram(withInputs({"--report", out + "/summary.htm", "--out", out}, texts)).exitCode, 0);
    std::string page = readBytes(out + "/summary.htm");
    EXPECT_NE(page.find("href=\"./javascript%3Adocument.body.innerHTML%3D%27x%27%3By.report.htm\""), std::string::npos);
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
    size_t at = 0;
    for (size_t links = 0; (at = page.find("href=\"", at)) != std::string::npos; ++at, ++links)
        EXPECT_EQ(page.compare(at, 8, "href=\"./"), 0) << page.substr(at, 40);
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"), std::string::npos);

    ASSERT_EQ(runProgram(withInputs({"--report", dir.file("r.csv"), "--out", out}, texts)).exitCode, 0);
    std::string csv = readBytes(dir.file("r.csv"));
    for (const char* row : {"\r\n'=HYPERLINK(1).txt,", "\r\n'+1.txt,", "\r\n'-1.txt,", "\r\n'@a.txt,", "\r\n'\tt.txt,",
                            "\r\n\"'\rr.txt\",", "\r\n\"two\nlines.txt\",", "\r\nplain.txt,",
                            "\r\njavascript:document.body.innerHTML='x';y.txt,"})
        EXPECT_NE(csv.find(row), std::string::npos) << row;
    EXPECT_EQ(csv.find("two\r\nlines"), std::string::npos);  // the line feed in the name stays one
}

// A run in which every text failed says so, and writes no report that would
// say only that there are no English words.
TEST(ManyTexts, ARunWithNoTextGradedWritesNoReport) {
    ScratchDir dir;
    for (const char* report : {"r.htm", "r.json", "r.csv"}) {
        SCOPED_TRACE(report);
        ProgramRun run = runProgram({"--report", dir.file(report), "--out", dir.file("out"), dir.file("gone.txt")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, dir.file("gone.txt") + "：无法打开输入文件。\n报告 " + dir.file(report) +
                                  "：没有一篇文本分级成功，所以没有写报告。\n1 篇文本中 0 篇完成，1 篇失败。\n");
        EXPECT_FALSE(fileExists(dir.file(report)));
    }
}

TEST(ManyTexts, MergeRefusesWhatDoesNotAddUp) {
    ScratchDir dir;
    writeBytes(dir.file("a.txt"), "Read the book\n");
    ASSERT_EQ(runProgram({"--report", dir.file("a.json"), "--out", dir.file("out"), dir.file("a.txt")}).exitCode, 0);
    ASSERT_EQ(runProgram({"--report", dir.file("a.csv"), "--out", dir.file("out"), dir.file("a.txt")}).exitCode, 0);
    // The same text graded by a program with other word lists.
    ASSERT_EQ(mkdir(dir.file("other").c_str(), 0755), 0);
    std::string list4 = "read\nbook\n", list6 = "the\n";
    std::string other = installProgram(dir.file("other"), &list4, &list6);
    ASSERT_EQ(runProgram({"--report", dir.file("b.json"), "--out", dir.file("out2"), dir.file("a.txt")},
                         [&] { RunOptions o; o.program = other; return o; }()).exitCode, 0);
    // The same report as builds of format versions 1 and 2 wrote it (no
    // names, no headwords; no acronyms, abbreviations, written forms, what
    // was left out nor verdict), and as a later build might write it:
    // versions do not mix.
    using nlohmann::json;
    json v2 = json::parse(readBytes(dir.file("a.json"))), v4 = v2;
    v2["version"] = 2;
    v4["version"] = 4;
    for (json* entry : {&v2["total"], &v2["texts"][0]}) {
        for (const char* key : {"acronyms", "abbreviations", "written", "skipped", "other_characters", "verdict"})
            entry->erase(key);
        (*entry)["words"].erase("acronyms");
        (*entry)["words"].erase("abbreviations");
    }
    json v1 = v2;
    v1["version"] = 1;
    for (json* entry : {&v1["total"], &v1["texts"][0]}) {
        entry->erase("names");
        entry->erase("headwords");
        (*entry)["words"].erase("names");
    }
    writeBytes(dir.file("v1.json"), v1.dump() + "\r\n");
    writeBytes(dir.file("v2.json"), v2.dump() + "\r\n");
    writeBytes(dir.file("v4.json"), v4.dump() + "\r\n");
    auto otherVersion = [&dir](const char* file, int version) {
        return dir.file(file) + "：这份报告的格式版本是 " + std::to_string(version) +
               "，本程序读写的是版本 3，两种版本不能合在一起；请用同一版本的程序重新生成它。\n";
    };
    writeBytes(dir.file("m.json"), "kept");
    // 2^63 of one word: two such reports add up to 2^64, which wraps to 0.
    nlohmann::json big = nlohmann::json::parse(readBytes(dir.file("a.json")));
    for (nlohmann::json* figures : {&big["texts"][0], &big["total"]}) {
        (*figures)["words"]["level4"]["read"] = uint64_t(1) << 63;
        (*figures)["words"]["level4"].erase("book");
        (*figures)["words"]["level4"].erase("the");
        (*figures)["tokens"] = uint64_t(1) << 63;
        (*figures)["types"] = 1;
        (*figures)["level4"] = {{"tokens", uint64_t(1) << 63}, {"types", 1}};
    }
    writeBytes(dir.file("big.json"), big.dump());
    writeBytes(dir.file("deep.json"), std::string(4 << 20, '['));
    struct Case {
        Args inputs;
        int exitCode;
        std::string message;
    } cases[] = {
        {{dir.file("a.json"), dir.file("v1.json")}, 1, otherVersion("v1.json", 1)},
        {{dir.file("v1.json"), dir.file("a.json")}, 1, otherVersion("v1.json", 1)},
        {{dir.file("a.json"), dir.file("v2.json")}, 1, otherVersion("v2.json", 2)},
        {{dir.file("v2.json"), dir.file("a.json")}, 1, otherVersion("v2.json", 2)},
        {{dir.file("a.json"), dir.file("v4.json")}, 1, otherVersion("v4.json", 4)},
        {{dir.file("a.json"), dir.file("b.json")}, 1, dir.file("b.json") + "：所用的词表与本程序的词表不同。\n"},
        {{dir.file("b.json")}, 1, dir.file("b.json") + "：所用的词表与本程序的词表不同。\n"},
        {{dir.file("big.json"), dir.file("big.json")}, 1, dir.file("m.json") + "：计数之和超出了 64 位整数的范围，无法合并。\n"},
        {{dir.file("deep.json")}, 1, dir.file("deep.json") + "：不是本程序的词汇报告，或其格式版本不同。\n"},
        {{dir.file("a.json"), dir.file("a.csv")}, 1, dir.file("a.csv") + "：不是本程序的词汇报告，或其格式版本不同。\n"},
        {{dir.file("none.json")}, 1, dir.file("none.json") + "：无法打开输入文件。\n"},
        {{dir.file("a.json"), dir.file("m.json")}, 2, "报告 " + dir.file("m.json") + " 会覆盖一篇输入文件或输出文件。\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(withInputs({"--merge", dir.file("m.json")}, c.inputs));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(run.errors, c.message);
        EXPECT_EQ(readBytes(dir.file("m.json")), "kept");
    }
}

// OUT is a file the user names: on a terminal an existing one raises the
// overwrite question, and only yes replaces it.
TEST(ManyTexts, MergeAsksBeforeItReplacesOut) {
    ScratchDir dir;
    writeBytes(dir.file("a.txt"), "Read the book\n");
    ASSERT_EQ(runProgram({"--report", dir.file("a.json"), "--out", dir.file("out"), dir.file("a.txt")}).exitCode, 0);
    writeBytes(dir.file("m.json"), "kept");
    RunOptions terminal;
    terminal.withTerminal = true;
    for (const char* typed : {"n\n", "\n"}) {
        terminal.typed = typed;
        ProgramRun run = runProgram({"--merge", dir.file("m.json"), dir.file("a.json")}, terminal);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.terminal.find("文件 m.json 已存在，是否覆盖？ [y/N] "), std::string::npos) << run.terminal;
        EXPECT_EQ(readBytes(dir.file("m.json")), "kept");
    }
    terminal.typed = "y\n";
    ProgramRun run = runProgram({"--merge", dir.file("m.json"), dir.file("a.json")}, terminal);
    EXPECT_EQ(run.exitCode, 0) << run.terminal;
    EXPECT_EQ(readBytes(dir.file("m.json")), readBytes(dir.file("a.json")));
    // Without a terminal nobody can answer, and the merge goes on.
    writeBytes(dir.file("m.json"), "kept");
    EXPECT_EQ(runProgram({"--merge", dir.file("m.json"), dir.file("a.json")}).exitCode, 0);
    EXPECT_EQ(readBytes(dir.file("m.json")), readBytes(dir.file("a.json")));
}

TEST(ManyTexts, OptionErrorsEndWithTwoAndTouchNothing) {
    const std::string usage = "用法：lexorin [--report 报告文件] [--words 词表文件] 输入文件 四级词汇输出 六级词汇输出 其它词汇输出 Html文件输出\n"
                              "      lexorin [--report 报告文件] [--words 词表文件] [--jobs 线程数] --out 输出文件夹 输入文件...\n"
                              "      lexorin --merge 合并报告.json 报告.json...\n";
    struct Case {
        Args args;
        std::string firstLine;
    } cases[] = {
        {{"--out", "d"}, "没有给出输入文件。"},
        {{"--out", "", "a.txt"}, "选项 --out 缺少值。"},
        {{"--jobs", "2", "a.txt", "b", "c", "d", "e"}, "选项 --jobs 只能与 --out 同用。"},
        {{"--jobs", "0", "--out", "d", "a.txt"}, "选项 --jobs 的值须是 1 到 1024 之间的整数：0"},
        {{"--jobs", "1e3", "--out", "d", "a.txt"}, "选项 --jobs 的值须是 1 到 1024 之间的整数：1e3"},
        {{"--report", "r.txt", "--out", "d", "a.txt"}, "报告文件的扩展名须是 .json、.csv、.htm 或 .html：r.txt"},
        {{"--merge", "m.json", "--out", "d", "a.json"}, "选项 --merge 不能与 --out 同用。"},
        {{"--merge", "m.json", "--report", "r.json", "a.json"}, "选项 --merge 不能与 --report 同用。"},
        {{"--merge", "m.csv", "a.json"}, "合并的报告须是 .json 文件：m.csv"},
        {{"--merge", "m.json"}, "没有给出输入文件。"},
        // An option among the texts or the reports would otherwise be taken for one.
        {{"--out", "d", "a.txt", "--report", "r.json"}, "选项须写在路径前面：--report"},
        {{"--out", "d", "a.txt", "--jobs=2"}, "选项须写在路径前面：--jobs=2"},
        {{"--merge", "m.json", "a.json", "--words", "w.csv"}, "选项须写在路径前面：--words"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        writeBytes(dir.file("a.txt"), "Some words\n");
        writeBytes(dir.file("a.json"), "{}");
        RunOptions inDir;
        inDir.directory = dir.path();
        ProgramRun run = runProgram(c.args, inDir);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.errors, c.firstLine + "\n" + usage);
        for (const char* name : {"d", "m.json", "m.csv", "r.json", "r.txt", "b"})
            EXPECT_FALSE(fileExists(dir.file(name))) << name;
    }
}

}  // namespace
