// The classic page's bytes as UTF-8: ASCII, UTF-8 and GBK texts, bytes that do
// not decode, and characters cut between the blocks the page comes in.
#include "report/page_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "report/html_text.h"
#include "report/utf8_text.h"
#include "tests/test_files.h"

namespace {

struct Decoded {
    std::string utf8;
    PageTextDecoder::Encoding encoding;
    uint64_t replaced;
};

// Decodes `bytes` handed over in blocks of `block` bytes (0: all at once).
Decoded decodeInBlocks(const std::string& bytes, size_t block) {
    ScratchDir dir;
    PageTextDecoder decoder;
    {
        TextWriter out;
        EXPECT_TRUE(out.open(dir.file("out").c_str()));
        size_t step = block ? block : bytes.size() + 1;
        for (size_t at = 0; at < bytes.size(); at += step)
            decoder.decode(bytes.data() + at, std::min(step, bytes.size() - at), out);
        decoder.finish(out);
        EXPECT_TRUE(out.close());
    }
    return {readBytes(dir.file("out")), decoder.encoding(), decoder.replaced()};
}

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87\xE8\x8B\xB1\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE8\x8B\xB1\xE6\x96\x87";  // 中文英文中文英文

TEST(PageTextDecoder, DecodesEachEncodingAndReplacesWhatDoesNotDecode) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
        PageTextDecoder::Encoding encoding;
        uint64_t replaced;
    } cases[] = {
        {"ASCII, line ends kept", "Read<br>\r\n a\tb", "Read<br>\r\n a\tb", PageTextDecoder::kAscii, 0},
        {"UTF-8", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
         PageTextDecoder::kUtf8, 0},
        {"GBK", "\xD6\xD0\xCE\xC4 book \xA1\xA4", "\xE4\xB8\xAD\xE6\x96\x87 book \xC2\xB7", PageTextDecoder::kGbk, 0},
        {"GBK with the euro sign of code page 936", "\xD6\xD0\xCE\xC4\x80", "\xE4\xB8\xAD\xE6\x96\x87\xE2\x82\xAC",
         PageTextDecoder::kGbk, 0},
        // A lead byte whose trail byte, an ASCII letter, went into a word's markup.
        {"a GBK lead byte before markup", "\xD6\xD0\xCE\xC4\xB0<font>", "\xE4\xB8\xAD\xE6\x96\x87" + kFffd + "<font>",
         PageTextDecoder::kGbk, 1},
        {"a GBK lead byte at the very end", "\xD6\xD0\xCE\xC4\xB0", "\xE4\xB8\xAD\xE6\x96\x87" + kFffd,
         PageTextDecoder::kGbk, 1},
        {"bad UTF-8 bytes among good ones, each replaced", kChinese + " x \xC3( \xED\xA0\x80 \xC0\xAF",
         kChinese + " x " + kFffd + "( " + kFffd + kFffd + kFffd + " " + kFffd + kFffd, PageTextDecoder::kUtf8, 6},
        {"a byte 0, which a browser would drop", std::string("a\0b", 3), "a" + kFffd + "b", PageTextDecoder::kAscii, 1},
        {"neither: bytes of no character", "\xFF\xFF\xFF\xFF", kFffd + kFffd + kFffd + kFffd, PageTextDecoder::kUtf8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decodeInBlocks(c.bytes, 0);
        EXPECT_EQ(d.utf8, c.utf8);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.replaced, c.replaced);
    }
}

TEST(PageTextDecoder, BlocksCutAnywhereGiveTheSameText) {
    std::string gbk = readBytes(sourcePath("data/samples/chinese_gbk.txt"));
    std::string utf8 = "Read \xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80 caf\xC3\xA9 \xC3( x\xE4\xB8";  // cut at the end too
    for (const std::string* text : {&gbk, &utf8}) {
        Decoded whole = decodeInBlocks(*text, 0);
        for (size_t block : {1, 2, 3, 5, 7, 64}) {
            SCOPED_TRACE("blocks of " + std::to_string(block));
            Decoded cut = decodeInBlocks(*text, block);
            EXPECT_EQ(cut.utf8, whole.utf8);
            EXPECT_EQ(cut.replaced, whole.replaced);
        }
    }
    EXPECT_EQ(decodeInBlocks(gbk, 0).encoding, PageTextDecoder::kGbk);
    EXPECT_EQ(decodeInBlocks(gbk, 0).replaced, 0u);
}

TEST(HtmlEscaped, EscapesMarkupAndReplacesBytesThatAreNoUtf8) {
    EXPECT_EQ(htmlEscaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
    EXPECT_EQ(htmlEscaped("\xE8\x8B\xB1\xE6\x96\x87.txt"), "\xE8\x8B\xB1\xE6\x96\x87.txt");
    EXPECT_EQ(htmlEscaped("b\xFF.txt"), "b" + kFffd + ".txt");
    EXPECT_EQ(htmlEscaped("\xE8\x8B"), kFffd);  // a character cut short is one U+FFFD
    EXPECT_EQ(htmlEscaped("\xED\xA0\x80"), kFffd + kFffd + kFffd);  // a surrogate is no character
}

// A name reads the same in every report: the pages and the CSV replace what
// is not UTF-8 exactly as the JSON library does in the JSON report.
TEST(Utf8OrReplaced, ReplacesAsTheJsonReportDoes) {
    const char* const names[] = {
        "\xE4\xB8x",           // a character cut short, then ASCII
        "\xE4\xB8",            // cut short at the end
        "a\xF0\x9F\x98",        // four bytes cut after three
        "\xFF",                // never in UTF-8
        "\xC0\x80",            // overlong
        "\xE0\x80\xAF",        // overlong, three bytes
        "\xED\xA0\x80",        // a surrogate
        "\xF4\x90\x80\x80",    // beyond U+10FFFF
        "\x80\x80",            // continuation bytes alone
        "\xF0\x9F\x98\x80\xE4", // a good character, then a cut one
        "\xE8\x8B\xB1\xE6\x96\x87.txt",
    };
    for (const char* name : names) {
        std::string dumped = nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ("\"" + utf8OrReplaced(name) + "\"", dumped) << name;
    }
}

}  // namespace

namespace {

// The links of the summary page: nothing in a file name can start a scheme.
TEST(Links, NoNameStartsAScheme) {
    struct Case {
        std::string path;
        std::string relative;
        std::string file;
    } cases[] = {
        {"a.htm", "./a.htm", "file:///a.htm"},
        {"javascript:alert(1).htm", "./javascript%3Aalert%281%29.htm", "file:///javascript%3Aalert%281%29.htm"},
        {"/home/t/out/中.htm", ".//home/t/out/%E4%B8%AD.htm", "file:///home/t/out/%E4%B8%AD.htm"},  // "./" keeps it relative
        {"C:\\out\\a b.htm", "./C%3A%5Cout%5Ca%20b.htm", "file:///C:/out/a%20b.htm"},
        {"\\\\server\\share\\x:y.htm", "./%5C%5Cserver%5Cshare%5Cx%3Ay.htm", "file:////server/share/x%3Ay.htm"},
        {"100%.htm", "./100%25.htm", "file:///100%25.htm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relativeLink(c.path), c.relative) << c.path;
        EXPECT_EQ(fileLink(c.path), c.file) << c.path;
    }
}

}  // namespace
