/*
 * Runs splitCommandLine over a table of lines, null and empty ones included. split copies the
 * tokens into a vector, so that one comparison checks their number, order and bytes.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

Texts split(const char* line) {
    StringList tokens = splitCommandLine(line);
    Texts out;
    // A token without text counts as empty; a std::string cannot be made from null.
    for (uint32_t i = 0; i < tokens.count; ++i) out.push_back(tokens.at(i)->text() ? tokens.at(i)->text() : "");
    return out;
}

TEST(SplitCommandLine, Examples) {
    // Outside quotes a slash starts a new token even right after a space, so "p /x" has an empty
    // one between. A closing quote ends its token, an opening one does not.
    struct Case {
        const char* line;
        Texts tokens;
    } cases[] = {
        {"\"C:\\Program Files\\Lexorin\\lexorin.exe\" in.txt a.txt b.txt c.txt d.htm",
         {"C:\\Program Files\\Lexorin\\lexorin.exe", "in.txt", "a.txt", "b.txt", "c.txt", "d.htm"}},
        {"p /x", {"p", "", "/x"}},
        {"a/b/c", {"a", "/b", "/c"}},
        {"p \"\" x", {"p", "", "x"}},
        {"x\"a b\" c", {"xa b", "c"}},
        {"   ", {}},
        {"\"", {}},
        {"", {}},
        {nullptr, {}},
        {"C:/dir/in.txt", {"C:", "/dir", "/in.txt"}},
        {"/x", {"", "/x"}},
        {"a  b   c ", {"a", "b", "c"}},
        {"a\tb c", {"a\tb", "c"}},
        {"\"a /b\"/c", {"a /b", "", "/c"}},
        {"\"open quote", {"open quote"}},
        {"\"a\"\"b\"", {"a", "b"}},
        {"\"a\"b", {"a", "b"}},
        {"\xb0\xa1 \xd6\xd0\"\xce\xc4\"", {"\xb0\xa1", "\xd6\xd0\xce\xc4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(null)");
        EXPECT_EQ(split(c.line), c.tokens);
    }
}

}  // namespace
