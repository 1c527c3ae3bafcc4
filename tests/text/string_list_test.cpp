/*
 * Checks lists of String values that own copies of what is put in. The tests fill a list by
 * append, insertAt or insertSorted and read it back through texts(), and they compare pointers
 * where sharing would not show in the values. The sorted list places values with one of two
 * compare functions, chosen by its ascending flag.
 */
#include "text/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element with a null text comes back as "", so empty values can be written plainly in the
// expected tables.
std::vector<std::string> texts(const StringList& list) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < list.count; ++i) out.push_back(list.at(i)->text() ? list.at(i)->text() : "");
    return out;
}

typedef std::vector<std::string> Texts;

// The cases fix the order as one of unsigned bytes: "Zebra" precedes "apple" because 'Z' is 0x5A
// and 'a' is 0x61, and 0xB0 follows 'z'. A text that begins another comes before it, as "abc"
// before "abcd". Equal values are all kept.
TEST(SortedStringList, InsertSortedPlacesEachValueBehindItsEquals) {
    struct Case {
        bool ascending;
        Texts inserted;
        Texts expected;
    } cases[] = {
        {true, {"b", "a", "c"}, {"a", "b", "c"}},
        {true, {"b", "a", "b"}, {"a", "b", "b"}},
        {true, {"apple", "Zebra"}, {"Zebra", "apple"}},
        {true, {"a", "b", ""}, {"", "a", "b"}},
        {true, {"\xB0\xA1", "a", "zz"}, {"a", "zz", "\xB0\xA1"}},
        {true, {"abcd", "b", "abc", "abd"}, {"abc", "abcd", "abd", "b"}},
        {false, {"b", "a", "c"}, {"c", "b", "a"}},
        {false, {"a", "b", "a"}, {"b", "a", "a"}},
    };
    for (const Case& c : cases) {
        SortedStringList list;
        // Set before the first insertion, since each value is placed by the order in force at that
        // moment.
        list.ascending = c.ascending;
        for (const std::string& t : c.inserted) EXPECT_TRUE(list.insertSorted(t.c_str()));
        EXPECT_EQ(texts(list), c.expected);
    }
}

TEST(SortedStringList, EqualsAreKeptApartAsSeparateCopies) {
    SortedStringList list;
    String value("b");
    list.insertSorted(value);
    list.insertSorted("a");
    list.insertSorted(value);
    ASSERT_EQ(list.count, 3u);
    // The list is now a, b, b. The two equal entries must be different String objects with
    // different buffers, and neither may use the caller's buffer.
    EXPECT_NE(list.at(1), list.at(2));
    EXPECT_NE(list.at(1)->text(), list.at(2)->text());
    EXPECT_NE(list.at(1)->text(), value.text());
}

TEST(SortedStringList, ConstructionSetsTheOrder) {
    SortedStringList list;
    EXPECT_TRUE(list.ascending);
    EXPECT_EQ(list.ascendingOrder, &compareAscending);
    EXPECT_EQ(list.descendingOrder, &compareDescending);
    EXPECT_EQ(list.count, 0u);
}

// The list holds three values, so index 3 is just behind the last one and 100 is far past it. Both
// append, and neither is an error.
TEST(StringList, InsertAtPutsTheValueAtTheIndexOrAppends) {
    struct Case {
        uint32_t index;
        Texts expected;
    } cases[] = {
        {0, {"x", "a", "b", "c"}},
        {1, {"a", "x", "b", "c"}},
        {3, {"a", "b", "c", "x"}},
        {100, {"a", "b", "c", "x"}},
    };
    for (const Case& c : cases) {
        StringList list;
        for (const char* t : {"a", "b", "c"}) EXPECT_TRUE(list.append(t));
        EXPECT_TRUE(list.insertAt("x", c.index));
        EXPECT_EQ(texts(list), c.expected);
        EXPECT_EQ(list.count, 4u);
    }
}

TEST(StringList, ValuesEnterAsCopies) {
    StringList list;
    String value("mine");
    list.append(value);
    // Changes the caller's buffer in place. If the list shared it, the entry would now read
    // "Mine".
    value.text()[0] = 'M';
    EXPECT_EQ(texts(list), Texts({"mine"}));
    EXPECT_NE(list.at(0)->text(), value.text());
}

TEST(StringList, ACopyIsIndependent) {
    StringList first;
    for (const char* t : {"one", "two", "three"}) first.append(t);
    {
        // The copy lives in an inner block so that its destructor runs before the last check. If
        // the two lists shared elements, the first would be left with freed ones.
        StringList copy(first);
        EXPECT_EQ(texts(copy), texts(first));
        EXPECT_NE(copy.at(0), first.at(0));
        copy.at(0)->text()[0] = 'O';
        copy.append("four");
        EXPECT_EQ(texts(first), Texts({"one", "two", "three"}));
    }
    EXPECT_EQ(texts(first), Texts({"one", "two", "three"}));
}

TEST(StringList, RemoveAllEmptiesAndTheListFillsAgain) {
    StringList list;
    // Emptying a list that is already empty succeeds too.
    EXPECT_TRUE(list.removeAll());
    EXPECT_EQ(list.count, 0u);
    list.append("a");
    list.append("");
    EXPECT_EQ(list.count, 2u);
    // An empty value takes a place in the list and is counted, though its text is null.
    EXPECT_EQ(list.at(1)->text(), nullptr);
    EXPECT_TRUE(list.removeAll());
    EXPECT_EQ(list.count, 0u);
    list.append("b");
    EXPECT_EQ(texts(list), Texts({"b"}));
}

// The functions take the addresses of String pointers, as a comparator for an array of String*
// receives them. The results must be exactly 1, 0 and -1, not just of the right sign.
TEST(CompareFunctions, GiveOneZeroMinusOne) {
    String a("a"), b("b"), a2("a");
    String *pa = &a, *pb = &b, *pa2 = &a2;
    EXPECT_EQ(compareAscending(&pb, &pa), 1);
    EXPECT_EQ(compareAscending(&pa, &pa2), 0);
    EXPECT_EQ(compareAscending(&pa, &pb), -1);
    EXPECT_EQ(compareDescending(&pb, &pa), -1);
    EXPECT_EQ(compareDescending(&pa, &pa2), 0);
    EXPECT_EQ(compareDescending(&pa, &pb), 1);
}

}  // namespace
