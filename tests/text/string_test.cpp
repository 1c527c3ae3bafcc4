/*
 * Checks a string class that owns a zero-terminated buffer and holds null when it is empty. The
 * tests build values by construction, assignment, appending and reserve, then look at the text,
 * the length and the buffer's address, since two values sharing a buffer would look equal until
 * one changed. Later tests cover the byte order behind the comparisons and the functions that
 * return a part or the reverse of a text.
 */
#include "text/string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string str(const String& s) { return s.text() ? s.text() : ""; }

// The casts choose between the const char* and the char forms, which must agree on what empty is.
// The assigned ones start as "x", so the old text has to be dropped. Each value is then compared
// with all seven, null text included.
TEST(String, EveryEmptyFormIsNullAndEqual) {
    String byDefault;
    String fromNull(static_cast<const char*>(nullptr));
    String fromEmpty("");
    String fromZero('\0');
    String assignedEmpty("x");
    assignedEmpty = "";
    String assignedZero("x");
    assignedZero = '\0';
    String assignedNull("x");
    assignedNull = static_cast<const char*>(nullptr);
    const String* all[] = {&byDefault, &fromNull, &fromEmpty, &fromZero,
                           &assignedEmpty, &assignedZero, &assignedNull};
    for (const String* a : all) {
        EXPECT_EQ(a->text(), nullptr);
        EXPECT_EQ(a->length(), 0u);
        EXPECT_TRUE(*a == "");
        EXPECT_TRUE(*a == nullptr);
        for (const String* b : all) EXPECT_TRUE(*a == b->text());
    }
}

TEST(String, ReserveHandsOutAWritableEmptyBuffer) {
    String s("old");
    // The old text is gone after this call: the buffer starts as an empty string but is not null,
    // unlike other empty values.
    ASSERT_TRUE(s.reserve(1024));
    ASSERT_NE(s.text(), nullptr);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_TRUE(s == "");
    EXPECT_FALSE(s < "");
    s.text()[0] = 'h';
    s.text()[1] = 'i';
    // Index 1024 must be writable, so the buffer has room for 1024 characters and a terminator
    // behind them.
    s.text()[1024] = '\0';
    s.text()[2] = '\0';
    EXPECT_EQ(str(s), "hi");

    // Reserving nothing reports false and still drops the old buffer.
    EXPECT_FALSE(s.reserve(0));
    EXPECT_EQ(s.text(), nullptr);
}

TEST(String, CopiesAreIndependent) {
    String a("abc");
    String b(a);
    String c;
    c = a;
    // Different addresses alone would not prove much, so one copy is changed in place and the
    // other by appending, and the original must keep its text.
    EXPECT_NE(a.text(), b.text());
    EXPECT_NE(a.text(), c.text());
    b.text()[0] = 'x';
    c += "d";
    EXPECT_EQ(str(a), "abc");
    EXPECT_EQ(str(b), "xbc");
    EXPECT_EQ(str(c), "abcd");
}

TEST(String, AssigningItsOwnTextKeepsIt) {
    String a("word");
    const char* before = a.text();
    // The source is the string's own buffer. Releasing it before copying would read freed memory,
    // so the buffer must stay where it is.
    a = a.text();
    EXPECT_EQ(a.text(), before);
    EXPECT_EQ(str(a), "word");
    String& same = a;
    a = same;
    EXPECT_EQ(str(a), "word");
    String empty;
    empty = empty.text();
    EXPECT_EQ(empty.text(), nullptr);
}

TEST(String, CharacterConstructionAndAssignment) {
    EXPECT_EQ(str(String('q')), "q");
    String s("long text");
    s = 'z';
    EXPECT_EQ(str(s), "z");
    EXPECT_EQ(s.length(), 1u);
    // 0xB0 is negative where char is signed. It must count as an ordinary character, and the cast
    // back to unsigned char makes the comparison work on either kind of platform.
    String high(static_cast<char>(0xB0));
    EXPECT_EQ(high.length(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(high.text()[0]), 0xB0);
}

TEST(String, AppendAndConcatenate) {
    String s;
    s += "ab";
    s += 'c';
    // A zero character, an empty text and null each add nothing, so the length stays 3.
    s += '\0';
    s += "";
    s += static_cast<const char*>(nullptr);
    EXPECT_EQ(str(s), "abc");
    EXPECT_EQ(s.length(), 3u);

    // Appending nothing to an empty string must leave it null and not give it an empty buffer.
    String emptyAppend;
    emptyAppend += "";
    emptyAppend += '\0';
    EXPECT_EQ(emptyAppend.text(), nullptr);

    String left("ab");
    String joined = left + "cd";
    EXPECT_EQ(str(joined), "abcd");
    EXPECT_EQ(str(left), "ab");
    EXPECT_EQ((String() + "").text(), nullptr);
    EXPECT_EQ(str(String() + "x"), "x");
}

// a < b in the text order, as the comparisons see it from both sides.
void expectOrdered(const char* a, const char* b) {
    // Null is replaced by a word here because a std::string cannot be built from a null pointer.
    SCOPED_TRACE(std::string("'") + (a ? a : "(null)") + "' < '" + (b ? b : "(null)") + "'");
    String sa(a), sb(b);
    EXPECT_TRUE(sa < b);
    EXPECT_FALSE(sa > b);
    EXPECT_FALSE(sa >= b);
    EXPECT_FALSE(sa == b);
    EXPECT_TRUE(sa != b);
    EXPECT_TRUE(sb > a);
    EXPECT_FALSE(sb < a);
    EXPECT_TRUE(sb >= a);
    EXPECT_LT(compareTexts(a, b), 0);
    EXPECT_GT(compareTexts(b, a), 0);
}

// With signed bytes 0x80 would be -128 and sort before 0x7F, so that pair and the one with 0xB0
// fail if the comparison is not unsigned. Null sorts like "".
TEST(String, OrderIsByUnsignedBytesShorterFirst) {
    const char* pairs[][2] = {
        {"", "a"},      {nullptr, "a"}, {"B", "a"},  {"ab", "b"},    {"a", "ab"},
        {"Zebra", "apple"}, {"z", "\xB0"}, {"abc", "abd"}, {"\x7f", "\x80"}, {"a", "a\xff"},
    };
    for (auto& p : pairs) expectOrdered(p[0], p[1]);
}

TEST(String, EmptyValuesAreNeitherLessNorGreater) {
    String empty;
    EXPECT_FALSE(empty < "");
    EXPECT_FALSE(empty > nullptr);
    EXPECT_TRUE(empty >= "");
    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_FALSE(String("abc") == "ABC");
    EXPECT_FALSE(String("abc") == "abc ");
}

// A count of 0 gives the whole text, as does one past the end: "word" with 2 gives "wo" and "rd",
// with 0 or 9 "word" twice. The largest 32-bit count is included because adding one to it would
// wrap to 0.
TEST(String, LeftAndRight) {
    struct Case {
        const char* text;
        uint32_t n;
        const char* left;
        const char* right;
    } cases[] = {
        {"word", 2, "wo", "rd"},     {"word", 1, "w", "d"},         {"word", 4, "word", "word"},
        {"word", 0, "word", "word"}, {"word", 5, "word", "word"},   {"word", 9, "word", "word"},
        {"", 3, "", ""},             {nullptr, 0xFFFFFFFFu, "", ""}, {"x", 0xFFFFFFFFu, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " n=" + std::to_string(c.n));
        String l = left(c.text, c.n);
        String r = right(c.text, c.n);
        EXPECT_EQ(str(l), c.left);
        EXPECT_EQ(str(r), c.right);
        if (!*c.left) { EXPECT_EQ(l.text(), nullptr); }
        if (!*c.right) { EXPECT_EQ(r.text(), nullptr); }
    }
}

TEST(String, ReverseMovesSingleBytes) {
    EXPECT_EQ(str(reverse("abc")), "cba");
    EXPECT_EQ(str(reverse("a")), "a");
    EXPECT_EQ(reverse("").text(), nullptr);
    EXPECT_EQ(reverse(nullptr).text(), nullptr);
    // The two bytes of the double-byte character change places as well, so the result is not the
    // same character moved to the end.
    EXPECT_EQ(str(reverse("\xB0\xA1z")), "z\xA1\xB0");
}

}  // namespace
