// The words files and their data: addresses are made in pieces; the pieces
// must join into the bytes of the whole, wherever they are cut.
#include "report/words_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grading/grading_fixture.h"

namespace {

// Joins what the writer hands its sink; `piece` must not be 0, or the loop would never advance.
std::string addressOf(const std::string& bytes, size_t piece) {
    std::string out;
    DataAddressWriter data("text/plain", [&out](const char* b, size_t n) { out.append(b, n); });
    for (size_t at = 0; at < bytes.size(); at += piece) data.write(bytes.data() + at, std::min(piece, bytes.size() - at));
    // Base64 takes three bytes at a time, so one or two left over can be padded only once the end
    // is known.
    data.finish();
    return out;
}

TEST(DataAddress, TheSameBase64HoweverTheBytesAreCut) {
    struct Case {
        std::string bytes, base64;
    } cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xEF\xBB\xBF\r\n", "77u/DQo="},
    };
    // "foob" by 2 comes as "fo" and "ob": the second piece must first complete "foo" (Zm9v), then
    // leave "b" for Yg==.
    for (const Case& c : cases)
        for (size_t piece : {1, 2, 3, 4, 100})
            EXPECT_EQ(addressOf(c.bytes, piece), "data:text/plain;base64," + c.base64) << c.bytes << " by " << piece;
    // Past the pieces the encoder hands on at once.
    std::string many(3 * 40000 + 1, 'a'), expected = "data:text/plain;base64,";
    // 120001 bytes are 40000 groups of "aaa", each YWFh, and a last "a" that gives YQ==.
    for (int k = 0; k < 40000; ++k) expected += "YWFh";
    expected += "YQ==";
    for (size_t piece : {size_t{7}, size_t{4096}, many.size()}) EXPECT_EQ(addressOf(many, piece), expected) << piece;
}

TEST(WordsFile, FieldsQuotedAsACsvFieldIsWhateverTheirPieces) {
    TextProfile profile;
    profile.words[kLevel6] = {{"budgets", 1}};
    // The first and third words share a headword, so their counts 2 and 1 join in one row of 3.
    profile.words[kOther] = {{"co,mma", 2, "qu\"ote"}, {"plain", 3, "plain"}, {"qu\"ote", 1, "qu\"ote"}};
    SortedStringList level6 = wordList({"budget"});
    ProfileWords graded(profile);
    WordsToTeach words = wordsToTeach(graded, level6);
    std::string csv, tsv;
    writeWordsFile(words, WordsFormat::kCsv, [&csv](const char* b, size_t n) { csv.append(b, n); });
    writeWordsFile(words, WordsFormat::kTsv, [&tsv](const char* b, size_t n) { tsv.append(b, n); });
    // The forms field is quoted as one whole, though its comma and its quote come from different
    // words.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBFheadword,class,count,forms\r\n"
              "plain,other,3,plain:3\r\n"
              "\"qu\"\"ote\",other,3,\"co,mma:2 qu\"\"ote:1\"\r\n"
              "budget,level6,1,budgets:1\r\n");
    // The tab-separated form has no header row, class or forms, and leaves the quote as it is.
    EXPECT_EQ(tsv, "\xEF\xBB\xBFplain\t3\r\nqu\"ote\t3\r\nbudget\t1\r\n");
}

}  // namespace
