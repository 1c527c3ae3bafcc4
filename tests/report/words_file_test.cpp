// The words files' data: addresses are made in pieces; the pieces must join
// into the bytes of the whole, wherever they are cut.
#include "report/words_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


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

}  // namespace
