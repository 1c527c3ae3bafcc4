// The report page's coloured text made piece by piece on the threads that
// grade (ReportPageText's parts) is byte for byte the text made of the whole
// classic page in order, on 0 to 7 helpers, with pieces cut anywhere: inside
// a name's word, a GBK character, a contraction, a section's end, and in
// texts whose encoding is decided before most pieces are made.
#include "report/page_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grading/parallel_pass.h"
#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"

namespace {

struct ReportText {
    std::string bytes;
    PageTextDecoder::Encoding encoding;
    uint64_t replaced;
};

struct Lists {
    SortedStringList level4 = wordList({"see", "the", "book", "do", "read", "we", "and", "a"});
    SortedStringList level6 = wordList({"abandon", "cafe"});
};

// The classic page of `text`, graded whole on the calling thread.
std::string classicPage(const std::string& text, const Lists& lists) {
    return gradeBytes(text, lists.level4, lists.level6, 0).page;
}

// The report's text of a classic page handed over in runs of `run` bytes
// (0: all at once), as a pass on one thread hands it.
ReportText streamed(const std::string& page, size_t run, size_t sectionBytes) {
    ScratchDir dir;
    ReportPageText text(sectionBytes);
    {
        TextWriter file;
        EXPECT_TRUE(file.open(dir.file("report").c_str()));
        text.begin(file);
        size_t step = run ? run : page.size() + 1;
        for (size_t at = 0; at < page.size(); at += step) text.take(file, page.data() + at, std::min(step, page.size() - at));
        text.finish(file);
        EXPECT_TRUE(file.close());
    }
    return {readBytes(dir.file("report")), text.encoding(), text.replaced()};
}

// The report's text as a run makes it: the pass on `helpers` helpers, in
// pieces of at most `pieceBytes` (0: a block), with the parts made on them.
ReportText inPieces(const std::string& input, const Lists& lists, unsigned helpers, size_t pieceBytes,
                    size_t sectionBytes) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), input);
    ReportPageText text(sectionBytes);
    {
        TextReader reader;
        TextWriter page, file;
        EXPECT_TRUE(reader.open(dir.file("in.txt").c_str()) && page.open(dir.file("page.htm").c_str()) &&
                    file.open(dir.file("report").c_str()));
        text.begin(file);
        std::unique_ptr<PageCopy> copy = text.copyInto(file);
        {
            ParallelPass pass(lists.level4, lists.level6, helpers, false);
            CrewHooks hooks;
            hooks.pieceBytes = pieceBytes;
            pass.setHooks(hooks);
            pass.setPageCopy(copy.get());
            EXPECT_TRUE(pass.run(reader, page));
            EXPECT_TRUE(page.close());  // its last bytes go to the copy, with no helpers
        }
        text.finish(file);
        EXPECT_TRUE(file.close());
    }
    return {readBytes(dir.file("report")), text.encoding(), text.replaced()};
}

std::string repeated(const std::string& part, size_t size) {
    std::string text;
    while (text.size() < size) text += part;
    return text;
}

TEST(ReportTextInPieces, TheSameBytesForAnyHelpersPiecesAndSections) {
    Lists lists;
    // Beyond the bytes the decoder decides on, so that most parts are decoded
    // on the helpers; names (capitals), contractions, bytes that decode in
    // neither encoding and a byte 0.
    const size_t kLong = PageTextDecoder::kDecideBytes + 6000;
    struct Case {
        const char* what;
        std::string text;
        PageTextDecoder::Encoding encoding;
    };
    const Case cases[] = {
        {"UTF-8", repeated("Mary didn't see the caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 of Bob's, Zorbly & <b> \xC3(\n"
                           "We read \xF0\x9F\x98\x80 a book.\n", kLong), PageTextDecoder::kUtf8},
        {"GBK", repeated("\xC4\xE3\xBA\xC3 Mr. Li \xB0\x41\xB0\x41 don't read \xCA\xC0\xBD\xE7 GNU Books.\r\n"
                         "\xD6\xD0Mary\xCE\xC4 \x80\xFF\n", kLong), PageTextDecoder::kGbk},
        {"ASCII, no line ends", repeated("Mary didn't see Bob's Zorbly book, we read. ", 20000) + std::string(1, '\0') +
                                   " end", PageTextDecoder::kAscii},
        {"short UTF-8", repeated("Zo\xC3\xAB's caf\xC3\xA9 and Mary.\n", 600), PageTextDecoder::kUtf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string page = classicPage(c.text, lists);
        for (size_t sectionBytes : {size_t(333), size_t(4096), size_t(3) << 20}) {
            ReportText expected = streamed(page, 0, sectionBytes);
            EXPECT_EQ(expected.encoding, c.encoding);
            // Runs that cut every tag and character of the page.
            for (size_t run : {size_t(1), size_t(7), size_t(1000)}) {
                ReportText cut = streamed(page, run, sectionBytes);
                EXPECT_TRUE(cut.bytes == expected.bytes) << "runs of " << run << ", sections of " << sectionBytes;
                EXPECT_EQ(cut.replaced, expected.replaced);
            }
            for (unsigned helpers = 0; helpers <= 7; ++helpers)
                for (size_t pieceBytes : {size_t(3), size_t(7), size_t(50), size_t(20000), size_t(0)}) {
                    SCOPED_TRACE(std::to_string(helpers) + " helpers, pieces of " + std::to_string(pieceBytes) +
                                 ", sections of " + std::to_string(sectionBytes));
                    ReportText run = inPieces(c.text, lists, helpers, pieceBytes, sectionBytes);
                    EXPECT_TRUE(run.bytes == expected.bytes) << "the texts differ";  // not printed: too long
                    EXPECT_EQ(run.encoding, expected.encoding);
                    EXPECT_EQ(run.replaced, expected.replaced);
                }
        }
    }
}

// What the parts are made of: the names marked as the page streams them,
// and the sections where the text says.
TEST(ReportTextInPieces, NamesAndSectionsAsWritten) {
    Lists lists;
    std::string page = classicPage("Mary didn't see Bob.\nA book.\n", lists);
    const std::string open = "<div class=\"text\">", close = "</div>\r\n</details>\r\n";
    auto firstSection = [&open, &close](const std::string& bytes) {
        size_t start = bytes.find(open) + open.size();
        size_t end = bytes.find(close, start);
        return end == std::string::npos ? std::string() : bytes.substr(start, end - start);
    };
    // Sections of 150 bytes: the first ends at the line end after them.
    ReportText text = streamed(page, 0, 150);
    EXPECT_EQ(firstSection(text.bytes),
              "<font color='#ff0000' data-name=\"mary\">Mary</font> <font color='#ff0000'>didn</font>'"
              "<font color='#ff0000'>t</font> see <font color='#ff0000' data-name=\"bob\">Bob</font>.<br>\r\n");
    EXPECT_NE(text.bytes.find("&#20840;&#25991;&#31532; 2 &#37096;&#20998;"), std::string::npos);
    // Of 10 bytes: at the first space from 12 bytes on that is outside a tag.
    EXPECT_EQ(firstSection(streamed(page, 0, 10).bytes), "<font color='#ff0000' data-name=\"mary\">Mary</font> ");
    EXPECT_EQ(firstSection(streamed(page, 3, 10).bytes), "<font color='#ff0000' data-name=\"mary\">Mary</font> ");
    EXPECT_EQ(inPieces("Mary didn't see Bob.\nA book.\n", lists, 3, 4, 10).bytes, streamed(page, 0, 10).bytes);
    EXPECT_EQ(inPieces("Mary didn't see Bob.\nA book.\n", lists, 3, 4, 150).bytes, text.bytes);
}

}  // namespace
