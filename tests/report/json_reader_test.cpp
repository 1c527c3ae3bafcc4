// The merge's JSON reader against the JSON library the reports are written
// with: the same documents accepted and refused, the same strings and numbers
// read, whatever the blocks the bytes come in; and a report read as the
// library's parse would have it read (of a member given twice the last, an
// object's members in any order).
#include "report/json_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "report/json_report.h"
#include "report/report_reader.h"
#include "tests/report/json_reading.h"

namespace {

using nlohmann::json;

// The table states no expected results: the library is asked about each document as the tests run,
// so a new entry needs only its bytes. Entries that hold a NUL byte are built with an explicit
// length, as a plain literal would end at the NUL: the five bytes of "a\0b" with its quotes would
// become two.
const std::vector<std::string>& documents() {
    static const std::vector<std::string> kDocuments = {
        // Strings: every escape, \u0000, surrogates in pairs and alone.
        R"("plain")", R"("\"\\\/\b\f\n\r\t")", R"("a\u0000b")", R"("\u00e9\u4e2D")", R"("\ud83d\ude00")",
        R"("\uD83D\uDE00")", R"("\ud83d")", R"("\ud83dx")", R"("\ude00")", R"("\ud83d\u0041")", R"("\ud83d\ud83d")",
        R"("\ud83d\")", R"("\u12g4")", R"("\u12")", R"("\x41")", R"("\a")", R"("\)", "\"abc",
        // Raw bytes in strings: UTF-8 well formed and not, control characters.
        "\"\xc2\x80\"", "\"\xdf\xbf\"", "\"\xe0\xa0\x80\"", "\"\xed\x9f\xbf\"", "\"\xee\x80\x80\"", "\"\xf0\x90\x80\x80\"",
        "\"\xf4\x8f\xbf\xbf\"", "\"\xe4\xb8\xad\xe6\x96\x87\"", "\"\xff\"", "\"\xfe\"", "\"\x80\"", "\"\xc0\x80\"",
        "\"\xc1\xbf\"", "\"\xe0\x80\x80\"", "\"\xed\xa0\x80\"", "\"\xf0\x80\x80\x80\"", "\"\xf4\x90\x80\x80\"",
        "\"\xf5\x80\x80\x80\"", "\"\xe4\xb8\"", "\"\xe4\"", "\"\x01\"", "\"\x1f\"", "\"\x7f\"", "\"\t\"",
        std::string("\"a\0b\"", 5),
        // Numbers.
        "0", "-0", "01", "-01", "00", "1e3", "1E+3", "1e-3", "1.5", "-1.5e-7", "1.", ".5", "-", "+1", "1e", "1e+", "0e0",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e400",
        "-1e400", "1e-400", "123456789012345678901234567890",
        // Literals.
        "true", "false", "null", "tru", "nul", "falsey", "True", "NULL",
        // Structure, whitespace, what follows the document.
        "{}", "[]", "{\"a\":1}", "{\"a\":1,}", "[1,]", "[,1]", "{,}", "{\"a\" 1}", "{\"a\":}", "{1:2}", "[1 2]",
        "{\"a\":1 \"b\":2}", "[[[]]]", "[[[]]", "{\"a\":{\"b\":[{}]}}", " \t\r\n[ 1 , { \"a\" : [ ] } ]\n ", "\v[]",
        "\f[]", "[]x", "[] []", "[]\n\n", std::string("[]\0junk", 7), std::string("\0[]", 3), "", "   ",
        "\xef\xbb\xbf[]", "\xef\xbb[]", " \xef\xbb\xbf[]", "[\xef\xbb\xbf]", "{\"a\":1,\"a\":2}", "[\"a\",]",
        "{\"\\u0000\":1}", "{\"a\":1}}", "]", "}", "[",
    };
    return kDocuments;
}

// Only acceptance is compared here, so refused documents count as much as accepted ones; the
// values themselves are checked in the next test.
TEST(JsonReader, AcceptsWhatTheLibraryAccepts) {
    for (const std::string& text : documents()) {
        bool library = json::accept(text);
        // Blocks of 1, 2 and 3 bytes cut escapes, UTF-8 sequences, numbers and literals at
        // different places, so the reader has to carry its state from one block to the next. One
        // byte more than the size gives the whole text in a single block; the empty text gives no
        // block at all.
        for (size_t block : {size_t(1), size_t(2), size_t(3), text.size() + 1}) {
            // The failing text is shown as an escaped JSON string. Some texts are not valid UTF-8,
            // and dump() throws on those by default; the replace handler puts U+FFFD there
            // instead, so that a failure can still be printed.
            EXPECT_EQ(readsAsJson(text, block), library) << json(text).dump(-1, ' ', true, json::error_handler_t::replace)
                                                     << " in blocks of " << block;
        }
    }
}

// Strings and numbers as the library reads them.
TEST(JsonReader, ReadsStringsAndNumbersAsTheLibrary) {
    for (const std::string& text : documents()) {
        // A refused document has no value to compare, and parse() would throw on it.
        if (!json::accept(text)) continue;
        json value = json::parse(text);
        for (size_t block : {size_t(1), text.size() + 1}) {
            SCOPED_TRACE(value.dump(-1, ' ', true, json::error_handler_t::replace));
            JsonBlocks next = blocksOf(text, block);
            // The limit of 1000 is far above the deepest nesting in the table, which is four
            // containers, so it plays no part in this test.
            JsonReader in(next, 1000);
            JsonReader::Type type = in.begin();
            if (value.is_string()) {
                ASSERT_EQ(type, JsonReader::Type::kString);
                std::string read;
                in.readString([&read](const char* b, size_t n) { read.append(b, n); });
                EXPECT_EQ(read, value.get<std::string>());
            } else if (value.is_number()) {
                ASSERT_EQ(type, JsonReader::Type::kNumber);
                const JsonNumber& n = in.number();
                EXPECT_EQ(n.kind == JsonNumber::kUnsigned, value.is_number_unsigned());
                // The library's is_number_integer() is true of unsigned numbers as well, so these
                // are excluded to match the reader's three separate kinds. Thus 0 is unsigned, -0
                // is an integer, and 18446744073709551616, one past the largest 64-bit unsigned
                // value, is a float.
                EXPECT_EQ(n.kind == JsonNumber::kInteger, value.is_number_integer() && !value.is_number_unsigned());
                EXPECT_EQ(n.kind == JsonNumber::kFloat, value.is_number_float());
                if (n.kind == JsonNumber::kUnsigned) {
                    EXPECT_EQ(n.unsignedValue, value.get<uint64_t>());
                }
                if (n.kind == JsonNumber::kInteger) {
                    EXPECT_EQ(n.integer, value.get<int64_t>());
                }
                if (n.kind == JsonNumber::kFloat) {
                    // The doubles are compared exactly, without a tolerance: the reader has to
                    // round a decimal text to the very double that the library gives.
                    EXPECT_EQ(n.real, value.get<double>());
                }
            } else {
                // Containers and literals have no value compared here, but they have to be
                // consumed before end() can check what follows them.
                in.skip(type);
            }
            // Whitespace after the value, as in "[]\n\n", has to pass here; a NotJson thrown at
            // this point would fail the test.
            in.end();
        }
    }
}

TEST(JsonReader, RefusesNestingDeeperThanAllowedAsItOpens) {
    EXPECT_TRUE(readsAsJson("[[[]]]", 1));
    std::string deep = "[[[[";
    JsonBlocks next = blocksOf(deep, 1);
    // With a limit of 3, three arrays may be open at once. Each begin() opens one, and
    // nextElement() finds that an element follows, which the next begin() then opens. The fourth
    // bracket is itself valid JSON, so only the limit can make that begin() throw.
    JsonReader in(next, 3);
    EXPECT_EQ(in.begin(), JsonReader::Type::kArray);
    EXPECT_TRUE(in.nextElement());
    EXPECT_EQ(in.begin(), JsonReader::Type::kArray);
    EXPECT_TRUE(in.nextElement());
    EXPECT_EQ(in.begin(), JsonReader::Type::kArray);
    EXPECT_TRUE(in.nextElement());
    EXPECT_THROW(in.begin(), NotJson);  // the fourth, before the end of the bytes is met
}

// The sample report: two texts, their total and one failed text. The tests below search it for
// exact bytes, such as {"book":3,"read":1} from the first text and {"book":4,"read":1} from the
// total (3 + 1 and 1 + 0), so a change to a word or count here has to be followed there.
std::string aReport() {
    std::vector<WordCount> words[kWordClasses] = {
        {{"book", 3}, {"read", 1}}, {{"novel", 2}}, {{"novels", 1}, {"willow", 1, "", true}, {"zed", 4}}};
    TextProfile text = profileOfWords("a.txt", 30, words);
    // One word is its own headword and the other, "novels", has a different one. The headword
    // cases below look for an object that holds "novels" alone.
    text.words[kLevel6][0].headword = text.words[kLevel6][0].word;
    text.words[kOther][0].headword = "novel";
    std::vector<WordCount> more[kWordClasses] = {{{"book", 1}}, {}, {{"qux", 2}, {"zed", 1}}};
    TextProfile other = profileOfWords("b.txt", 12, more);
    TextProfile total;
    addToTotal(total, text);
    addToTotal(total, other);
    std::string report;
    // EXPECT and not ASSERT, because gtest's ASSERT macros can be used only in functions that
    // return void.
    EXPECT_TRUE(jsonReportText({text, other}, total, "00ff", report, {{"x.txt", "x.txt", "r"}}));
    return report;
}

// A string of the table as a text's name: a report where the library reads
// one, with that name; refused where it reads none.
TEST(JsonReader, AReportWithAnyStringForANameIsReadAsTheLibraryReadsIt) {
    const std::string report = aReport();
    const std::string name = "\"name\":\"a.txt\"";
    // Without this check a missing name would give npos to replace() below, which throws.
    ASSERT_NE(report.find(name), std::string::npos);
    for (const std::string& value : documents()) {
        if (value.empty() || value[0] != '"') continue;
        std::string spoiled = report;
        spoiled.replace(spoiled.find(name), name.size(), "\"name\":" + value);
        // The library judges the whole spoiled report, not the string alone: a string left open,
        // such as "abc without its last quote, runs on into the bytes after it and breaks the
        // report there.
        bool library = json::accept(spoiled);
        for (size_t block : {size_t(1), spoiled.size()}) {
            ReadReport read;
            ReadResult result = readJsonReport(blocksOf(spoiled, block), read);
            EXPECT_EQ(result, library ? ReadResult::kRead : ReadResult::kNotAReport)
                << json(value).dump(-1, ' ', true, json::error_handler_t::replace);
            // The name is looked at only after a successful read, since otherwise there may be no
            // first text to index.
            if (library && result == ReadResult::kRead) {
                EXPECT_EQ(read.texts[0].name, json::parse(value).get<std::string>());
            }
        }
    }
}

// What the library's parse makes of a document: its members in order, of
// one given twice the last. A document means what its dump means.
TEST(MergeReports, AReportIsReadAsTheLibraryWouldHaveItRead) {
    const std::string good = aReport();
    struct Case {
        const char* name;
        std::string text;
    };
    // Changes the first place where the bytes occur. If they are missing, the check fails and the
    // report is returned unchanged, so that the remaining cases still run.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The same from the end of the report, for bytes that may also occur earlier.
    auto last = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.rfind(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The library keeps an object's members sorted by key, so the total and texts dumped here may
    // have their members in another order than the report written above.
    json parsed = json::parse(good);
    std::string total = parsed["total"].dump(), texts = parsed["texts"].dump();
    // Where good.substr(1) drops the opening brace, the new member comes before all of the
    // report's own, so the report's later one counts. In the case with the total between two
    // texts, the original array becomes the value of the unknown member "x", and the inserted copy
    // takes its place as the texts.
    const Case cases[] = {
        {"as written", good},
        {"the total first", "{\"total\":" + total + "," + good.substr(1)},
        {"texts twice, the first empty", "{\"texts\":[]," + good.substr(1)},
        {"texts twice, the last empty", replaced("\"version\":3", "\"version\":3,\"texts\":[]")},
        {"the total between two texts",
         replaced("\"texts\":", "\"texts\":[],\"total\":" + total + ",\"texts\":" + texts + ",\"x\":")},
        {"the total twice, the first wrong", replaced("\"total\":", "\"total\":{\"bytes\":1},\"total\":")},
        {"the total twice, the last wrong", replaced("\"version\":3", "\"version\":3,\"total\":{}")},
        {"format twice, the last wrong", replaced("\"version\":3", "\"version\":3,\"format\":\"x\"")},
        {"format twice, the first wrong", "{\"format\":\"x\"," + good.substr(1)},
        {"a text's words out of order", replaced("{\"book\":3,\"read\":1}", "{\"read\":1,\"book\":3}")},
        {"a text's word twice, the first wrong", replaced("{\"book\":3,", "{\"book\":1,\"book\":3,")},
        {"a text's word twice, the last wrong", replaced("{\"book\":3,", "{\"book\":3,\"book\":1,")},
        {"a text's word twice, the first no count", replaced("{\"book\":3,", "{\"book\":\"x\",\"book\":3,")},
        {"the total's words out of order", last("{\"book\":4,\"read\":1}", "{\"read\":1,\"book\":4}")},
        {"the total's word twice, the first wrong", last("{\"book\":4,", "{\"book\":1,\"book\":4,")},
        {"the total's word twice, the last wrong", last("{\"book\":4,", "{\"book\":4,\"book\":1,")},
        {"the total's word twice, the first no count", last("{\"book\":4,", "{\"book\":[],\"book\":4,")},
        {"the total with a word more", last("{\"book\":4,", "{\"a\":1,\"book\":4,")},
        {"the total with a word less", last("{\"book\":4,\"read\":1}", "{\"book\":4}")},
        {"the total with a word's prefix", last("{\"book\":4,", "{\"boo\":4,")},
        {"the total's word escaped", last("{\"book\":4,", "{\"b\\u006fok\":4,")},
        {"the total's level4 twice", last("\"level4\":{\"book\":4,", "\"level4\":{},\"level4\":{\"book\":4,")},
        {"a name twice, the first wrong", replaced("\"names\":{\"willow\":1}", "\"names\":{\"willow\":2,\"willow\":1}")},
        {"a name twice, the last wrong", replaced("\"names\":{\"willow\":1}", "\"names\":{\"willow\":1,\"willow\":2}")},
        {"a headword twice, the first no text", replaced("{\"novels\":\"novel\"}", "{\"novels\":1,\"novels\":\"novel\"}")},
        {"a headword twice, the last no text", replaced("{\"novels\":\"novel\"}", "{\"novels\":\"novel\",\"novels\":1}")},
        {"a stated figure -0 where it is 0", last("\"level6\":{\"tokens\":0", "\"level6\":{\"tokens\":-0")},
        {"a stated figure 2.0", replaced("\"level6\":{\"tokens\":2", "\"level6\":{\"tokens\":2.0")},
        {"a stated figure 2e0", replaced("\"level6\":{\"tokens\":2", "\"level6\":{\"tokens\":2e0")},
        {"a count 2.0", replaced("{\"novel\":2}", "{\"novel\":2.0}")},
        {"version 3.0", replaced("\"version\":3", "\"version\":3.0")},
        {"bytes -0", replaced("\"bytes\":30", "\"bytes\":-0")},
        {"a failed text twice", replaced("{\"name\":\"x.txt\"", "{\"name\":1,\"name\":\"x.txt\"")},
        {"failed null", replaced("\"failed\":[{\"name\":\"x.txt\",\"reason\":\"r\"}]", "\"failed\":null")},
        {"an unknown member of any kind", replaced("\"version\":3", "\"version\":3,\"x\":[{\"y\":[1e400]}]")},
        {"whitespace everywhere", parsed.dump(2)},
        {"escaped everywhere", parsed.dump(0, ' ', true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is read one byte at a time and then in one block; result and rewritten report
        // have to agree. For a refused document both strings are empty, so the comparison of
        // strings holds there too.
        ReadResult result, meant;
        std::string read = readBack(c.text, 1, result);
        std::string whole = readBack(c.text, c.text.size(), meant);
        EXPECT_EQ(result, meant);
        EXPECT_EQ(read, whole);
        if (json::accept(c.text)) {
            // The dump has each member once, with its last value, in sorted order. It also writes
            // numbers in one form, -0 as 0 and 2e0 as 2.0, so such spellings have to be treated
            // alike.
            std::string dump = json::parse(c.text).dump();
            std::string asMeant = readBack(dump, dump.size(), meant);
            EXPECT_EQ(result, meant);
            EXPECT_EQ(read, asMeant);
        } else {
            // This is reached, for example, with 1e400: the library refuses a number too large for
            // a double, and the reader has to do so even inside a member it does not know.
            EXPECT_EQ(result, ReadResult::kNotAReport);
        }
    }
    // Read back as written, the report gives itself.
    ReadResult result;
    // The loop only compares readings with each other, and a reader that refused everything would
    // pass it. This ties the result to the original bytes.
    EXPECT_EQ(readBack(good, 7, result), good);
}

// A long word (longer than a store's block) read into its profile and
// compared as it comes with the total's, parting from it anywhere.
TEST(MergeReports, ALongWordIsComparedWithTheTotalsAsItComes) {
    // The second word is the first with one letter added, so the two differ only after 100000
    // equal bytes. In blocks of 4096 bytes each is spread over more than 24 blocks.
    std::string word(100000, 'q'), longer = word + "z";
    std::vector<WordCount> words[kWordClasses] = {{}, {}, {{"a", 1}, {word, 2}, {longer, 1}}};
    TextProfile text = profileOfWords("a.txt", 1, words);
    std::string report;
    ASSERT_TRUE(jsonReportText({text}, text, "00ff", report));
    ReadResult result;
    EXPECT_EQ(readBack(report, 4096, result), report);
    // The total's two long words the other way round: the first read parts
    // from the word expected only where that one ends.
    std::string swapped = report;
    // The closing brace is part of the search, as these two are the last words of their object;
    // rfind then takes the last such place in the report, the total's.
    std::string inOrder = "\"" + word + "\":2,\"" + longer + "\":1}";
    size_t total = swapped.rfind(inOrder);
    ASSERT_NE(total, std::string::npos);
    swapped.replace(total, inOrder.size(), "\"" + longer + "\":1,\"" + word + "\":2}");
    EXPECT_EQ(readBack(swapped, 4096, result), report);
    // The offsets are the first two letters, the two on either side of the word's 4096-byte mark,
    // and the last one. They count from the start of the word, not from the edges of the blocks
    // read.
    for (size_t at : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(99999)}) {
        std::string spoiled = report;
        // The closing quote keeps the search off the longer word, where a "z" follows the same
        // letters.
        size_t inTotal = spoiled.rfind(word + "\"");
        spoiled[inTotal + at] = 'r';
        readBack(spoiled, 4096, result);
        EXPECT_EQ(result, ReadResult::kNotAReport) << at;
        // The total's word cut short, and one longer.
        spoiled = report;
        // One letter fewer leaves 99999, a prefix of the text's word: every byte compared is
        // equal, and only the early end tells them apart.
        spoiled.erase(spoiled.rfind(word + "\"") + at, 1);
        readBack(spoiled, 4096, result);
        EXPECT_EQ(result, ReadResult::kNotAReport) << at;
    }
}

}  // namespace
