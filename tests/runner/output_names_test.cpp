// The names of a many-texts run's outputs: a text's file name without its
// extension, made distinct by a number where two would be the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/output_names.h"
#include "text/path_parts.h"

namespace {

typedef std::vector<std::string> Names;

TEST(OutputNames, DistinctNamesInInputOrder) {
    struct Case {
        Names inputs;
        Names names;
    };
    const Case cases[] = {
        {{"essay.txt"}, {"essay"}},
        {{"a/essay.txt", "b/essay.txt", "c/essay.htm"}, {"essay", "essay-2", "essay-3"}},
        // Case is ignored, as Windows file names ignore it; the spelling kept is the input's.
        {{"x/Essay.txt", "y/ESSAY.txt"}, {"Essay", "ESSAY-2"}},
        // A number the rule gave is taken: a later input of that name moves on.
        {{"a/essay.txt", "b/essay.txt", "essay-2.txt"}, {"essay", "essay-2", "essay-2-2"}},
        // A name that took a number first leaves the plain one free.
        {{"essay-2.txt", "a/essay.txt", "b/essay.txt"}, {"essay-2", "essay", "essay-3"}},
        // Only the last extension goes; a leading dot is no extension; no dot, nothing goes.
        {{"book.tar.txt", ".hidden", "README", "dir.d/notes"}, {"book.tar", ".hidden", "README", "notes"}},
        // The same file named twice is graded twice, under two names.
        {{"same.txt", "same.txt"}, {"same", "same-2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(outputNames(c.inputs), c.names) << c.inputs[0];
}

// With report pages, NAME.report.htm is one more output of NAME: no text's
// classic page may be another's report page, in either order.
TEST(OutputNames, ReportPagesTakeTheirNamesToo) {
    struct Case {
        Names inputs;
        Names names;
    };
    const Case cases[] = {
        {{"x.txt", "x.report.txt"}, {"x", "x.report-2"}},
        {{"x.report.txt", "X.txt"}, {"x.report", "X-2"}},
        {{"a/essay.txt", "b/essay.txt"}, {"essay", "essay-2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(outputNames(c.inputs, true), c.names) << c.inputs[0];
    // Without them the names are as they always were.
    EXPECT_EQ(outputNames({"x.txt", "x.report.txt"}), Names({"x", "x.report"}));
    EXPECT_EQ(reportPagePathOf("out", "essay"), std::string("out") + kPathSeparator + "essay.report.htm");
}

TEST(OutputNames, FourOutputsInGradingOrder) {
    std::string stem = std::string("out") + kPathSeparator + "essay";
    EXPECT_EQ(outputPathsOf("out", "essay"),
              Names({stem + ".level4.txt", stem + ".level6.txt", stem + ".other.txt", stem + ".htm"}));
    // A folder given with its separator gets no second one.
    EXPECT_EQ(outputPathsOf("out/", "a")[3], "out/a.htm");
}

}  // namespace
