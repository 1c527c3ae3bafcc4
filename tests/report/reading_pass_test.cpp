// The reader's reading as the grading pass makes it: on 0 to 7 helpers, with
// pieces cut anywhere (inside a URL, a contraction, a GBK character, an
// abbreviation), the same reading, and the classic page as without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grading/parallel_pass.h"
#include "report/reading/read_words.h"
#include "report/reading/run_reading.h"
#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"

namespace {

struct ReadRun {
    std::string page;
    std::string reading;  // the counts' words with what the reading marked, and what it left out
};

// Takes one text through the pass by way of real files in a scratch directory and flattens the
// outcome into two strings, so that runs compare directly. Without `reading` only the page is
// filled and run.reading stays empty.
ReadRun readWithPass(const std::string& text, const SortedStringList& level4, const SortedStringList& level6,
                     unsigned helpers, size_t pieceBytes, bool reading) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), text);
    ReadRun run;
    {
        TextReader input;
        TextWriter page;
        EXPECT_TRUE(input.open(dir.file("in.txt").c_str()) && page.open(dir.file("page.htm").c_str()));
        CountedOutput output;
        if (reading) readAsReader(output);
        ParallelPass pass(level4, level6, helpers, !reading);
        CrewHooks hooks;
        hooks.pieceBytes = pieceBytes;
        pass.setHooks(hooks);
        // The output is declared before the pass and so outlives it, which keeps this pointer good
        // for the whole run.
        pass.setReading(&output.reading);
        EXPECT_TRUE(pass.run(input, page));
        EXPECT_TRUE(page.close());
        TextCounts counts;
        counts.bytes = pass.bytesRead();
        for (int c = 0; c < 3; ++c) counts.words[c] = pass.takeFoundWords(c);
        if (reading) {
            // The words of all three classes must be in the counts by now. The result is then
            // found through counts.reading, and its words[c][k] belongs to counts.words[c][k], so
            // the two are walked with one index.
            output.reading.finish(counts, level4, level6);
            const TextReadingResult& result = *counts.reading;
            for (int c = 0; c < 3; ++c) {
                run.reading += "class " + std::to_string(c) + ":";
                for (size_t k = 0; k < counts.words[c].size(); ++k) {
                    const WordView& w = counts.words[c][k];
                    const ReadWord& r = result.words[c][k];
                    // One entry is word=count/kind and the written form, as in gnu=1/2GNU. In the
                    // texts expected below, kind 0 is a common word, 1 a name, 2 an acronym and 3
                    // an abbreviation; 0 and 3 come with no written form.
                    run.reading += " " + std::string(w.bytes, w.length) + "=" + std::to_string(w.count) + "/" +
                                   std::to_string(r.kind) + r.written;
                }
                run.reading += "\n";
            }
            for (uint64_t s : result.skipped) run.reading += std::to_string(s) + " ";
            run.reading += std::to_string(result.otherCharacters);
        }
    }
    run.page = readBytes(dir.file("page.htm"));
    return run;
}

TEST(ReadingPass, TheSameForAnyHelpersAndPiecesAndTheClassicPageUnchanged) {
    SortedStringList level4 = wordList({"book", "do", "read", "the", "we", "visit", "see", "at", "tools", "and"});
    SortedStringList level6 = wordList({"abandon", "cafe"});
    std::string part =
        "Mr. Smith didn't visit http://www.debian.org/doc today. We read the GNU FAQ at 5 p.m. in "
        "caf\xC3\xA9s, e.g. Debian's tools, /etc/debian_version and %s.\n"
        "\xE6\x88\x91\xE5\x96\x9C\xE6\xAC\xA2 Zorbly and zorbly-ish C. J. Keyser 1990s utf8\n";
    // B0 41 is one GBK character whose second byte is the ASCII letter A, so reading byte by byte
    // would count a word "a" here.
    std::string gbkPart = "\xC4\xE3\xBA\xC3 Mr. Li \xB0\x41\xB0\x41 don't read \xCA\xC0\xBD\xE7 GNU books.\n";
    std::string utf8, gbk;
    while (utf8.size() < 3000) utf8 += part;
    while (gbk.size() < 3000) gbk += gbkPart;
    for (const std::string* text : {&utf8, &gbk}) {
        ReadRun plain = readWithPass(*text, level4, level6, 0, 0, false);
        ReadRun whole = readWithPass(*text, level4, level6, 0, 0, true);
        // EXPECT_EQ would print both pages in full on a failure.
        EXPECT_TRUE(whole.page == plain.page) << "the reading changed the classic page";
        // Seven helper counts by five piece sizes: 35 runs for each text, all held against the run
        // without helpers.
        for (unsigned helpers = 1; helpers <= 7; ++helpers)
            for (size_t pieceBytes : {size_t(1), size_t(3), size_t(7), size_t(50), size_t(0)}) {
                SCOPED_TRACE(std::to_string(helpers) + " helpers, pieces of " + std::to_string(pieceBytes));
                ReadRun run = readWithPass(*text, level4, level6, helpers, pieceBytes, true);
                EXPECT_EQ(run.reading, whole.reading);
                EXPECT_TRUE(run.page == plain.page) << "pages differ";
            }
    }
    // What the reading gave: words as a reader reads them, the URL, path,
    // specifier, suffixed number, identifier and initials left out.
    ReadRun some = readWithPass(part, level4, level6, 2, 7, true);
    // The last line counts what was left out: 1 URL, 0 e-mail addresses, 3 pieces of code (the
    // path, %s, utf8), 1 number (1990s), 2 letters (C. and J.), then 3 Chinese characters. zorbly
    // stays common because one of its two uses is in lower case.
    EXPECT_EQ(some.reading,
              "class 0: and=2/0 at=1/0 read=1/0 the=1/0 tools=1/0 visit=1/0 we=1/0\nclass 1: cafes=1/0\n"
              "class 2: debian=1/1Debian did=1/0 e.g.=1/3 faq=1/2FAQ gnu=1/2GNU in=1/0 ish=1/0 keyser=1/1Keyser "
              "mr=1/3 p.m.=1/3 smith=1/1Smith today=1/0 zorbly=2/0\n"
              "1 0 3 1 2 3");
    ReadRun run = readWithPass(gbkPart, level4, level6, 3, 5, true);
    // Nothing is skipped, and the 6 other characters are two before Mr., the two B0 41 and two
    // before GNU. "don't" counts as do, and books falls in class 0 through book.
    EXPECT_EQ(run.reading,
              "class 0: books=1/0 do=1/0 read=1/0\nclass 1:\nclass 2: gnu=1/2GNU li=1/1Li mr=1/3\n"
              "0 0 0 0 0 6");
}

}  // namespace
