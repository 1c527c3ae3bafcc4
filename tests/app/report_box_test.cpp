// The rows a report box's text takes, and how many items fit.
#include "app/report_box.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportBox, RowsAreLinesEachAsWideAsItWraps) {
    struct Case {
        std::string text;
        int columns;
        size_t rows;
    } cases[] = {
        {"", 10, 0},
        {"abc", 10, 1},
        {"abc\n", 10, 1},                 // a final line feed starts no line
        {"abc\ndef", 10, 2},
        {"a\n\nb", 10, 3},                // an empty line is a row
        {std::string(10, 'x'), 10, 1},
        {std::string(11, 'x'), 10, 2},
        {std::string(25, 'x') + "\nx", 10, 4},
        {std::string(25, 'x'), 0, 1},     // no width: no wrapping
        {"第一篇课文", 10, 1},            // five Chinese characters in UTF-8: ten columns
        {"第一篇课文x", 10, 2},
        {"naïve", 5, 1},                  // ï: two bytes, one column
        {"\xB5\xDA\xD2\xBB\xC6\xAA\xBF\xCE\xCE\xC4", 10, 1},   // the same five in GBK: two bytes, two columns each
        {"\xB5\xDA\xD2\xBB\xC6\xAA\xBF\xCE\xCE\xC4x", 10, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(boxRows(c.text, c.columns), c.rows) << c.text << " at " << c.columns;
}

TEST(ReportBox, ItemsFitBesideTheFixedTextAndTheRest) {
    const std::vector<std::string> items = {"one\n", "two\n", "three\n", std::string(30, 'x') + "\n"};
    struct Case {
        std::string fixed;
        int rows;
        int columns;
        size_t fit;
    } cases[] = {
        {"sum", 0, 0, 4},             // no limit
        {"sum", 5, 0, 4},             // all beside the sum: no line for the rest
        {"sum", 4, 0, 2},             // else the rest takes a row too
        {"sum\npointer\n", 4, 0, 1},
        {"sum\npointer\n", 2, 0, 0},  // nothing fits but the fixed text
        {"sum\npointer\n", 1, 0, 0},
        {"sum", 5, 10, 3},            // the long one wraps into three rows
        {"sum", 7, 10, 4},
        {std::string(25, 's'), 6, 10, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsThatFit(c.fixed, items, "rest\n", c.rows, c.columns), c.fit)
            << c.fixed << ", " << c.rows << " rows of " << c.columns;
}

}  // namespace
