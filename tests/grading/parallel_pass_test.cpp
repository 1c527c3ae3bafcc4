// A text graded on helper threads is cut into pieces where no word or run of
// spaces goes on; every output must be byte for byte what the calling thread
// alone writes, wherever the reader's blocks and the pieces end.
#include "grading/parallel_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grading/found_words.h"
#include "os/threads.h"
#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"

#if LEXORIN_HAS_THREADS
#include <chrono>
#include <condition_variable>
#include <mutex>
#endif

namespace {

// Words of all lengths and cases, runs of spaces, escapes, GBK bytes, tabs
// and CR LF, so that pieces are cut in all kinds of places and the same
// words turn up in the pieces of different helpers.
std::string mixedText(size_t size, uint64_t seed) {
    static const char* const kBetween[] = {" ", "  ", "     ", ", ", ".\r\n", "\n\n", "&", "<", "\"",
                                           "\xb0\xa1", "\t", "\r", ">"};
    std::string text;
    while (text.size() < size) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        size_t length = 1 + (seed >> 60) + ((seed >> 56) & 1) * 20;
        for (size_t k = 0; k < length; ++k) {
            char c = static_cast<char>('a' + ((seed >> (k % 23)) % 7));
            text += (seed >> 40) % 5 == 0 ? static_cast<char>(c - 'a' + 'A') : c;
        }
        text += kBetween[(seed >> 33) % (sizeof kBetween / sizeof *kBetween)];
    }
    return text;
}

struct Case {
    const char* name;
    std::string text;
};

std::vector<Case> cases() {
    const size_t block = TextReader::kBlockSize;
    std::vector<Case> all;
    all.push_back({"empty", ""});
    all.push_back({"one letter", "a"});
    all.push_back({"one space", " "});
    all.push_back({"a word at the end", "Dead  bad CAB"});
    all.push_back({"many blocks of mixed text", mixedText(5 * block + 77, 1)});
    // The reader's blocks end inside a word and inside a run of spaces, so
    // the calling thread holds them back for the next piece.
    all.push_back({"blocks ending in a word and in spaces",
                   mixedText(block - 3, 2) + "abcdefgh" + mixedText(block - 2, 3) + "        " +
                       mixedText(block, 4)});
    // Whole blocks of letters and of spaces, with no place to cut them.
    all.push_back({"blocks of one word and of one run of spaces",
                   "bad " + std::string(2 * block + 5, 'q') + "CAB" + std::string(3 * block, ' ') + "x" +
                       mixedText(block, 5)});
    // A word and a run of spaces that go on over a block's end and over the
    // middle of the next, and a block with no place to cut but at its end.
    all.push_back({"words and spaces over blocks' ends",
                   mixedText(block - 5, 11) + std::string(block, 'w') + " " + mixedText(block / 2, 12) +
                       std::string(block + 9, ' ') + mixedText(2 * block, 13)});
    // CR LF across a block's end of the raw file, and a CR alone there.
    all.push_back({"CR LF on a block's end",
                   std::string(block - 1, 'a') + "\r\n" + std::string(block - 2, ' ') + "\r" + "b" +
                       mixedText(block, 6)});
    // The input ends at a byte 0x1A, in the middle of the third block.
    all.push_back({"an end mark", mixedText(2 * block + 100, 7) + "\x1a" + mixedText(block, 8)});
    return all;
}

void expectSame(const Graded& many, const Graded& one) {
    EXPECT_EQ(many.result, one.result);
    EXPECT_TRUE(many.page == one.page) << "pages differ";  // not printed: too long
    EXPECT_TRUE(many.level4 == one.level4) << "level-4 words differ";
    EXPECT_TRUE(many.level6 == one.level6) << "level-6 words differ";
    EXPECT_TRUE(many.other == one.other) << "other words differ";
}

TEST(ParallelPass, HelpersWriteWhatTheCallingThreadAloneWrites) {
    SortedStringList level4 = wordList({"a", "ab", "bad", "cab"});
    SortedStringList level6 = wordList({"dead", "faced", "d", "ee"});
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Graded one = gradeBytes(c.text, level4, level6, 0);
        ASSERT_EQ(one.result, kGradeDone);
        CountedRun counted = gradeCounted(c.text, level4, level6, 0);
        for (unsigned helpers : {1u, 2u, 7u}) {
            SCOPED_TRACE(helpers);
            expectSame(gradeBytes(c.text, level4, level6, helpers), one);
            // The helpers' counts of a word add up to the calling thread's.
            CountedRun many = gradeCounted(c.text, level4, level6, helpers);
            EXPECT_EQ(many.bytes, counted.bytes);
            for (int wordClass = 0; wordClass < 3; ++wordClass)
                EXPECT_TRUE(many.words[wordClass] == counted.words[wordClass]) << "counts of class " << wordClass;
            EXPECT_TRUE(many.capitals == counted.capitals) << "how the other words were written";
        }
    }
}

TEST(ParallelPass, TheMixedTextHasWordsOfEveryClassAndSpacesToEscape) {
    // What the agreement above stands on: the text exercises every kind of output.
    SortedStringList level4 = wordList({"a", "ab", "bad", "cab"});
    SortedStringList level6 = wordList({"dead", "faced", "d", "ee"});
    Graded g = gradeBytes(mixedText(2 * TextReader::kBlockSize, 1), level4, level6, 3);
    EXPECT_FALSE(g.level4.empty());
    EXPECT_FALSE(g.level6.empty());
    EXPECT_FALSE(g.other.empty());
    EXPECT_NE(g.page.find("&nbsp;&nbsp;"), std::string::npos);
    EXPECT_NE(g.page.find("<br>\r\n"), std::string::npos);
}

TEST(ParallelPass, ARunTooLongToCutIsGradedOnTheCallingThreadToTheEnd) {
    // After a few pieces a run of letters longer than any piece may be, then
    // more text: from the run on, one pass on the calling thread does the rest.
    SortedStringList level4 = wordList({"cab"});
    SortedStringList none;
    std::string text = mixedText(3 * TextReader::kBlockSize, 9);
    text += std::string(ParallelPass::kLongestCut + TextReader::kBlockSize, 'q') + " CAB, ";
    text += mixedText(2 * TextReader::kBlockSize, 10);
    Graded one = gradeBytes(text, level4, none, 0);
    ASSERT_EQ(one.result, kGradeDone);
    expectSame(gradeBytes(text, level4, none, 4), one);
}

// What one ParallelPass gives for a text: the page, the found words of each
// class with their counts, and the bytes read.
struct PassRun {
    bool read = false;
    uint64_t bytes = 0;
    std::string page;
    std::vector<std::pair<std::string, uint64_t>> words[3];
};

PassRun runPass(const std::string& text, const SortedStringList& level4, const SortedStringList& level6,
                unsigned helpers, CrewHooks hooks = CrewHooks()) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), text);
    PassRun run;
    {
        TextReader input;
        TextWriter page;
        if (!input.open(dir.file("in.txt").c_str()) || !page.open(dir.file("page.htm").c_str())) return run;
        ParallelPass pass(level4, level6, helpers);
        pass.setHooks(std::move(hooks));
        run.read = pass.run(input, page);
        run.bytes = pass.bytesRead();
        for (int wordClass = 0; wordClass < 3; ++wordClass)
            for (const WordView& w : pass.takeFoundWords(wordClass))
                run.words[wordClass].push_back({std::string(w.bytes, w.length), w.count});
        EXPECT_TRUE(page.close());
    }
    run.page = readBytes(dir.file("page.htm"));
    return run;
}

void expectSamePass(const PassRun& many, const PassRun& one) {
    EXPECT_EQ(many.read, one.read);
    EXPECT_EQ(many.bytes, one.bytes);
    EXPECT_TRUE(many.page == one.page) << "pages differ";  // not printed: too long
    for (int wordClass = 0; wordClass < 3; ++wordClass)
        EXPECT_TRUE(many.words[wordClass] == one.words[wordClass]) << "words of class " << wordClass;
}

// Each way the crew can run, as the system gives it threads: all it asks
// for, a writer but fewer helpers (a system that refuses after k), helpers
// but no writer, no helper (then the calling thread grades the pieces), no
// thread at all (as in a browser page), and none asked for.
struct CrewMode {
    const char* name;
    unsigned helpers;       // asked for
    unsigned helpersGiven;  // started before the system refuses
    bool writerGiven;
    bool longRun;  // with the long run too (a ThreadSanitizer build grades it slowly)
};

const CrewMode kCrewModes[] = {
    {"helpers with a writer", 3, 3, true, false},  // its long run: the test above
    {"helpers without a writer", 3, 3, false, true},
    {"fewer helpers than asked, with a writer", 6, 2, true, false},
    {"fewer helpers than asked, without a writer", 6, 1, false, false},
    {"a writer and no helper", 3, 0, true, true},
    {"no thread starts", 3, 0, false, true},
    {"no helpers asked for", 0, 0, false, false},
};

TEST(ParallelPass, EveryWayTheCrewRunsWritesWhatTheCallingThreadAloneWrites) {
    SortedStringList level4 = wordList({"a", "ab", "bad", "cab"});
    SortedStringList level6 = wordList({"dead", "faced", "d", "ee"});
    std::vector<Case> texts = cases();
    // A run too long to cut after a few pieces: the calling thread grades
    // the rest, whichever threads the pieces before it had.
    const char* const kLongRun = "a run too long to cut";
    texts.push_back({kLongRun, mixedText(3 * TextReader::kBlockSize, 9) +
                                   std::string(ParallelPass::kLongestCut + 5, 'q') + " CAB, " +
                                   mixedText(TextReader::kBlockSize, 10)});
    for (const Case& c : texts) {
        SCOPED_TRACE(c.name);
        PassRun one = runPass(c.text, level4, level6, 0);
        ASSERT_TRUE(one.read);
        for (const CrewMode& mode : kCrewModes) {
            if (std::string(c.name) == kLongRun && !mode.longRun) continue;
            SCOPED_TRACE(mode.name);
            unsigned helpersStarted = 0;
            bool writerStarted = false;
            auto onHelpers = std::make_shared<std::atomic<uint64_t>>(0);
            CrewHooks hooks;
            hooks.mayStart = [&](CrewHooks::Thread thread) {
                if (thread == CrewHooks::kWriter) return writerStarted = mode.writerGiven;
                if (helpersStarted == mode.helpersGiven) return false;
                ++helpersStarted;
                return true;
            };
            hooks.beforeGrading = [onHelpers](uint64_t) { onHelpers->fetch_add(1); };
            expectSamePass(runPass(c.text, level4, level6, mode.helpers, hooks), one);
            // The mode ran as it says: every piece on the helpers when one
            // started, else none.
            bool pieces = LEXORIN_HAS_THREADS && mode.helpers && !c.text.empty();
            EXPECT_EQ(helpersStarted > 0, pieces && mode.helpersGiven > 0);
            // On a machine that the crew would crowd, no writer is asked for.
            EXPECT_EQ(writerStarted, pieces && mode.writerGiven && !ParallelPass::crowds(mode.helpers));
            EXPECT_EQ(onHelpers->load() > 0, helpersStarted > 0);
        }
    }
}

#if LEXORIN_HAS_THREADS
TEST(ParallelPass, ASlowOldestPieceLetsMorePiecesIntoFlightUpToTheRing) {
    // The helper with piece 0 waits until another helper has begun the last
    // piece that may be in flight while piece 0 is not yet written: the crew
    // lets the pieces in flight grow from their first number to their most
    // while the other helper would wait. No piece past the most may begin
    // before piece 0 is let go (it would take a slot still in flight).
    SortedStringList level4 = wordList({"a", "ab", "bad", "cab"});
    SortedStringList level6 = wordList({"dead", "faced", "d", "ee"});
    const unsigned kHelpers = 2;
    const uint64_t most = ParallelPass::mostPiecesInFlight(kHelpers);
    ASSERT_LT(ParallelPass::firstPiecesInFlight(kHelpers), most);
    std::string text = mixedText((most + 4) * TextReader::kBlockSize, 21);
    PassRun one = runPass(text, level4, level6, 0);

    struct Watch {
        std::mutex lock;
        std::condition_variable changed;
        uint64_t highest = 0;  // the highest piece begun
        bool oldestLetGo = false;
        bool grew = false;
        bool pastTheMostEarly = false;
    };
    auto watch = std::make_shared<Watch>();
    CrewHooks hooks;
    hooks.beforeGrading = [watch, most](uint64_t piece) {
        std::unique_lock<std::mutex> guard(watch->lock);
        if (piece == 0) {
            watch->grew = watch->changed.wait_for(guard, std::chrono::seconds(30),
                                                  [&] { return watch->highest + 1 >= most; });
            watch->oldestLetGo = true;
            return;
        }
        if (piece >= most && !watch->oldestLetGo) watch->pastTheMostEarly = true;
        if (piece > watch->highest) watch->highest = piece;
        watch->changed.notify_all();
    };
    expectSamePass(runPass(text, level4, level6, kHelpers, hooks), one);
    EXPECT_TRUE(watch->grew) << "the highest piece begun while piece 0 waited: " << watch->highest;
    EXPECT_FALSE(watch->pastTheMostEarly);
}
#endif

// Words as the pass hands them to a table: followed by readable bytes.
uint32_t add(WordTable& table, const std::string& word, int wordClass) {
    std::string padded = word + std::string(16, '\0');
    const unsigned char* letters = reinterpret_cast<const unsigned char*>(padded.data());
    return WordTable::numberOf(table.add(letters, word.size(), WordTable::keyOf(letters, word.size()), wordClass));
}

std::vector<std::string> words(const FoundWords& found, int wordClass) {
    std::vector<std::string> out;
    for (const WordView& w : found.ofClass(wordClass)) out.emplace_back(w.bytes, w.length);
    return out;
}

TEST(FoundWords, GivesEachClassInByteOrderWithThePassesCountsAddedUp) {
    // Words that share their first 16 letters, one-letter words and words
    // that begin others, counted by three passes, some by one only.
    WordTable table;
    WordCounts passes[3];
    const struct {
        const char* word;
        int wordClass;
        unsigned counted[3];
    } kWords[] = {
        {"zebra", 2, {1, 2, 1}}, {"a", 0, {1, 1, 1}}, {"abcdefghijklmnopqrs", 0, {0, 1, 0}},
        {"abcdefghijklmnopq", 0, {2, 0, 0}}, {"b", 0, {0, 0, 1}}, {"ab", 0, {1, 0, 0}},
        {"abcdefghijklmnopqrr", 0, {0, 1, 0}}, {"abcdefghijklmnop", 0, {0, 0, 3}}, {"yak", 1, {0, 1, 1}},
        {"ya", 1, {1, 0, 0}},
    };
    for (const auto& w : kWords) {
        uint32_t number = add(table, w.word, w.wordClass);
        for (int p = 0; p < 3; ++p)
            for (unsigned n = 0; n < w.counted[p]; ++n) passes[p].add(number);
    }
    const std::vector<std::string> level4 = {"a", "ab", "abcdefghijklmnop", "abcdefghijklmnopq",
                                             "abcdefghijklmnopqrr", "abcdefghijklmnopqrs", "b"};
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        FoundWords found;
        found.addCounts(table, {&passes[0], &passes[1], &passes[2]}, threads);
        found.gather(table, threads);
        EXPECT_EQ(words(found, 0), level4);
        EXPECT_EQ(words(found, 1), std::vector<std::string>({"ya", "yak"}));
        EXPECT_EQ(words(found, 2), std::vector<std::string>({"zebra"}));
        ASSERT_EQ(found.ofClass(2).size(), 1u);
        EXPECT_EQ(found.ofClass(2)[0].count, 4u);
        EXPECT_EQ(found.ofClass(0)[0].count, 3u);  // "a", once in each
        EXPECT_EQ(found.ofClass(0)[2].count, 3u);  // "abcdefghijklmnop", by one pass
        EXPECT_EQ(found.ofClass(1)[1].count, 2u);  // "yak"
    }
}

}  // namespace
