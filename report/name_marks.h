// The names in the report page's coloured text. The text is the classic page,
// written on while the text is graded, but which words are names is known
// only at its end: so each other word that begins with a capital (only such
// a word can be a name) is marked with its lower-case form as it goes by,
// <font color='#ff0000' data-name="margaret">Margaret</font>, and once the
// names are known a style sheet gives the marks of those words their own
// look. The page's bytes are otherwise passed on unchanged; memory is that
// of one word.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "report/graded_words.h"
#include "text/byte_sink.h"

class NameMarks {
public:
    // The next bytes of the classic page, on to `out` with the marks.
    void take(const char* bytes, size_t size, const ByteSink& out);
    // The end of the page: what is held goes on.
    void finish(const ByteSink& out);

    // A whole piece of the page (one that ends outside any markup), marked,
    // appended to `out`: what take() and finish() give for it.
    static void markWhole(const char* bytes, size_t size, std::string& out);

    // The style sheet that gives the names among `words`' other words the
    // look of `declarations`; empty when there are none.
    static std::string styleOf(const GradedWords& words, const std::string& declarations);

private:
    void decide(const ByteSink& out);
    std::string m_held;  // from a '<' that may open an other word's markup, until it is known
};
