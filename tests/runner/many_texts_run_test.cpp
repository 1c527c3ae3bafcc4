// Many texts graded at once: each text's outputs are what gradeText writes
// for it alone, whatever the number of workers; a text that fails leaves the
// others graded; an output that is another text's input is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "grading/parallel_pass.h"
#include "os/processors.h"
#include "report/json_report.h"
#include "runner/many_texts_run.h"
#include "tests/grading/grading_fixture.h"
#include "tests/test_files.h"
#include "os/file_system.h"
#include "text/guarded_files.h"

namespace {

typedef std::vector<std::string> Paths;

// In the order in which expectGradedAlone compares them by index: the two level files, the other
// words, the page.
const char* const kSuffixes[] = {".level4.txt", ".level6.txt", ".other.txt", ".htm"};

struct Lists {
    SortedStringList level4 = wordList({"book", "read", "the", "world"});
    SortedStringList level6 = wordList({"abandon", "hello", "study"});
};

bool runToEnd(ManyTextsRun& run, unsigned jobs, bool helpersWhenIdle = false) {
    run.start(jobs, helpersWhenIdle);
    return run.waitFor(std::chrono::minutes(2));
}

// What is expected comes from grading the input's bytes alone, so no stored result has to be kept
// up to date. The input is read after the run, so the comparison counts on a run leaving its
// inputs as they were.
void expectGradedAlone(const std::string& input, const std::string& stem, const Lists& lists) {
    Graded alone = gradeBytes(readBytes(input), lists.level4, lists.level6);
    EXPECT_EQ(readBytes(stem + kSuffixes[0]), alone.level4);
    EXPECT_EQ(readBytes(stem + kSuffixes[1]), alone.level6);
    EXPECT_EQ(readBytes(stem + kSuffixes[2]), alone.other);
    EXPECT_EQ(readBytes(stem + kSuffixes[3]), alone.page);
}

// The fixtures' texts, three of them called input.txt, one large text and
// small ones of many sizes.
Paths someTexts(const ScratchDir& dir) {
    // The tests count on these places: 0 to 2 are the texts called input.txt, 3 is the sample, 4
    // the large text and 5 to 16 the small ones, 17 in all.
    Paths texts;
    for (const char* name : {"english", "chinese_gbk", "crlf"})
        texts.push_back(sourcePath(std::string("tests/fixtures/golden/") + name + "/input.txt"));
    texts.push_back(sourcePath("data/samples/english.txt"));
    std::string big;
    // A line takes 52 or 53 bytes, so the text is a little over a million bytes long, and i % 97
    // spreads 97 different unlisted words over it.
    for (int i = 0; i < 20000; ++i)
        big += "Hello  the World, abandon qwerty books STUDIES zyx" + std::to_string(i % 97) + "\n";
    writeBytes(dir.file("big.txt"), big);
    texts.push_back(dir.file("big.txt"));
    for (int i = 0; i < 12; ++i) {
        std::string name = dir.file("t" + std::to_string(i) + ".txt");
        // The i leading spaces make the sizes differ from t0 to t11. The 0x1A byte before the tail
        // is the one a Windows text-mode read takes for the end of a file; what becomes of the
        // tail must be the same as for the text graded alone.
        writeBytes(name, std::string(static_cast<size_t>(i), ' ') + "Read the book " +
                             std::to_string(i) + " times\r\n\x1a tail");
        texts.push_back(name);
    }
    return texts;
}

TEST(ManyTextsRun, EachTextAsGradedAloneWhateverTheWorkers) {
    ScratchDir dir;
    Paths texts = someTexts(dir);
    Lists lists;
    uint64_t bytes = 0;
    for (const std::string& t : texts) bytes += readBytes(t).size();
    // One worker, fewer workers than the 17 texts, and more workers than texts.
    for (unsigned jobs : {1u, 4u, 64u}) {
        SCOPED_TRACE(jobs);
        std::string out = dir.file("out" + std::to_string(jobs));
        ASSERT_TRUE(makeFolders(out.c_str()));
        ManyTextsRun run(texts, out, lists.level4, lists.level6, WordListFiles());
        ASSERT_TRUE(runToEnd(run, jobs));
        ASSERT_EQ(run.outcomes().size(), texts.size());
        // Text 0 keeps the plain name input; the next two of that name are numbered from 2, and
        // the output files carry these names.
        EXPECT_EQ(run.names()[1], "input-2");
        EXPECT_EQ(run.names()[2], "input-3");
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            EXPECT_EQ(run.outcomes()[i].result, kGradeDone);
            expectGradedAlone(texts[i], out + "/" + run.names()[i], lists);
        }
        RunProgress end = run.progress();
        EXPECT_EQ(end.textsDone, texts.size());
        EXPECT_EQ(end.textsAll, texts.size());
        EXPECT_EQ(end.bytesAll, bytes);
        EXPECT_EQ(end.bytesDone, bytes);
    }
}

// Where workers would have no text to take, the texts left get their
// processors as helpers: a text alone as the classic run grades it, the
// last of many their share; the files are the same.
TEST(ManyTextsRun, HelpersWhereWorkersWouldIdle) {
    ScratchDir dir;
    Paths texts = someTexts(dir);
    Lists lists;
    unsigned processors = usableProcessors();
    struct Case {
        Paths texts;
        unsigned jobs;
        bool helpersWhenIdle;
    };
    const Case cases[] = {
        {{texts[4]}, processors, true}, {{texts[4]}, processors, false}, {texts, 4, true}, {texts, 64, true},
        {texts, 1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.texts.size()) + " texts, " + std::to_string(c.jobs) + " jobs");
        std::string out = dir.file("out" + std::to_string(n++));
        ASSERT_TRUE(makeFolders(out.c_str()));
        ManyTextsRun run(c.texts, out, lists.level4, lists.level6, WordListFiles());
        ASSERT_TRUE(runToEnd(run, c.jobs, c.helpersWhenIdle));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(run.outcomes()[i].result, kGradeDone);
            expectGradedAlone(c.texts[i], out + "/" + run.names()[i], lists);
        }
        size_t last = c.texts.size() - 1;
        // Helpers need both the flag and more than one worker: a run with one worker gets none
        // even for its last text.
        if (!c.helpersWhenIdle || c.jobs == 1) {
            EXPECT_EQ(run.helpersOfTurn(0), 0u);
            EXPECT_EQ(run.helpersOfTurn(last), 0u);
        } else if (c.texts.size() == 1) {
            EXPECT_EQ(run.helpersOfTurn(0), ParallelPass::helpersOfMachine());
        } else {
            // 17 texts: the first ones share the workers, the last alone.
            unsigned share = processors / 17;
            // With 64 workers and 40 processors the share is 40 / 17 = 2, so the first turn has 2
            // helpers; with 16 processors the share is 0 and there are none; from 102 processors
            // on the cap of 6 holds. With 4 workers there are more texts than workers, so nobody
            // idles at first and 0 is expected. The 17 is the size of someTexts and has to change
            // with it.
            EXPECT_EQ(run.helpersOfTurn(0), c.jobs > 17 && share > 1 ? std::min(share, 6u) : 0u);
            EXPECT_EQ(run.helpersOfTurn(last), ParallelPass::helpersOfMachine());
        }
    }
}

TEST(ManyTextsRun, FailedTextsLeaveTheRestGraded) {
    ScratchDir dir;
    Lists lists;
    ASSERT_TRUE(makeFolders(dir.file("in").c_str()));
    ASSERT_TRUE(makeFolders(dir.file("out").c_str()));
    writeBytes(dir.file("in/a.txt"), "Read the book\n");
    writeBytes(dir.file("in/c.txt"), "Hello world\n");
    // b's outputs would go where a folder stands: its page cannot be opened.
    ASSERT_TRUE(makeFolders(dir.file("out/b.htm").c_str()));
    writeBytes(dir.file("in/b.txt"), "abandon\n");
    // An output of d would be e's input; e is named after that output.
    writeBytes(dir.file("in/d.txt"), "study\n");
    // This file is the sixth text's input and also the path of d's third output. Its own stem is
    // d.other, so its outputs, such as d.other.other.txt, do not touch it.
    writeBytes(dir.file("out/d.other.txt"), "kept as it is\n");
    Paths texts = {dir.file("in/a.txt"), dir.file("in/missing.txt"), dir.file("in/b.txt"),
                   dir.file("in/c.txt"), dir.file("in/d.txt"), dir.file("out/d.other.txt")};
    ManyTextsRun run(texts, dir.file("out"), lists.level4, lists.level6, WordListFiles());
    ASSERT_TRUE(runToEnd(run, 3));
    const std::vector<TextOutcome>& o = run.outcomes();
    EXPECT_EQ(o[0].result, kGradeDone);
    EXPECT_EQ(o[1].result, kGradeInputFailed);
    EXPECT_EQ(o[2].result, kGradeOutputFailed);
    // Both b and d end as output failures; this flag tells the path that could not be opened from
    // the one refused because it is an input.
    EXPECT_FALSE(o[2].outputIsInput);
    EXPECT_EQ(o[3].result, kGradeDone);
    EXPECT_EQ(o[4].result, kGradeOutputFailed);
    EXPECT_TRUE(o[4].outputIsInput);
    EXPECT_EQ(o[5].result, kGradeDone);
    EXPECT_EQ(run.names()[5], "d.other");

    expectGradedAlone(texts[0], dir.file("out/a"), lists);
    expectGradedAlone(texts[3], dir.file("out/c"), lists);
    expectGradedAlone(texts[5], dir.file("out/d.other"), lists);
    EXPECT_EQ(readBytes(dir.file("out/d.other.txt")), "kept as it is\n");
    // The refused text touched none of its outputs.
    for (const char* suffix : {".level4.txt", ".level6.txt", ".htm"})
        EXPECT_FALSE(fileExists(dir.file(std::string("out/d") + suffix))) << suffix;
    EXPECT_FALSE(fileExists(dir.file("out/missing.htm")));
}

// What a report is made of: each text's entry, its figures and the total, the
// same however many workers shared the texts.
TEST(ManyTextsRun, KeptProfilesDoNotDependOnTheWorkers) {
    ScratchDir dir;
    Paths texts = someTexts(dir);
    // The missing text goes in at 3, which moves the large text to 5 and gives the index that has
    // no entry below.
    texts.insert(texts.begin() + 3, dir.file("missing.txt"));
    Lists lists;
    // entries is an array of two vectors, one to a run, while totals is one vector of two strings.
    std::vector<std::string> entries[2], totals(2);
    for (int r = 0; r < 2; ++r) {
        uint64_t tokens = 0;
        std::string out = dir.file("out" + std::to_string(r));
        ASSERT_TRUE(makeFolders(out.c_str()));
        ManyTextsRun run(texts, out, lists.level4, lists.level6, WordListFiles(),
                         reportFormatRow(ReportFormat::kJson).keeping);
        ASSERT_TRUE(runToEnd(run, r == 0 ? 1 : 7));
        for (size_t i = 0; i < texts.size(); ++i) {
            std::string entry;
            bool kept = run.entryOf(i, [&entry](const char* b, size_t n) { entry.append(b, n); });
            EXPECT_EQ(kept, i != 3) << i;
            // A text without an entry still adds an empty string, so the two runs are compared
            // place by place.
            entries[r].push_back(entry);
            const TextProfile& figures = run.figures()[i];
            // With what the JSON format keeps, the figures hold counts but no word lists; this is
            // checked for the failed text too.
            for (const std::vector<WordCount>& words : figures.words) EXPECT_TRUE(words.empty());
            if (!kept) continue;
            nlohmann::json parsed = nlohmann::json::parse(entry);
            EXPECT_EQ(parsed["tokens"], figures.tokens);
            EXPECT_EQ(parsed["other"]["types"], figures.classes[kOther].types);
            tokens += figures.tokens;
        }
        TextProfile total = run.total();
        EXPECT_EQ(total.tokens, tokens);
        ASSERT_TRUE(writeJsonReportTail(total, [&](const char* b, size_t n) { totals[r].append(b, n); }));
    }
    EXPECT_EQ(entries[0], entries[1]);
    EXPECT_EQ(totals[0], totals[1]);
}

TEST(ManyTextsRun, NoTextsIsDoneAtOnce) {
    ScratchDir dir;
    Lists lists;
    ManyTextsRun run({}, dir.path(), lists.level4, lists.level6, WordListFiles());
    // With no texts to grade, a wait of zero milliseconds must already find the run ended.
    run.start(8);
    EXPECT_TRUE(run.waitFor(std::chrono::milliseconds(0)));
    EXPECT_EQ(run.progress().textsAll, 0u);
}

}  // namespace
