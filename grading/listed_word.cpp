#include "grading/listed_word.h"

#include <cstring>

#include "text/word_list.h"

namespace {

// The candidate and the operations the suffix rules are written in.
class Candidate {
public:
    Candidate(const char* word, CandidateTest test, void* context)
        : m_form(word), m_test(test), m_context(context) {}

    bool lookUp() const { return m_test(m_form.text(), m_context); }

    // right(form, n) == ending, without making the right part: a right part
    // of more bytes than the form is the whole form, which is then shorter
    // than the ending. (Every new word of a text is asked this several times.)
    bool endsIn(const char* ending) const {
        uint32_t n = static_cast<uint32_t>(std::strlen(ending));
        uint32_t length = m_form.length();
        return length >= n && std::memcmp(m_form.text() + (length - n), ending, n) == 0;
    }

    // The last k bytes go; `left` with 0 or more than the length keeps the whole
    // text, so a candidate of k bytes or fewer stays as it is, never empty.
    void cut(uint32_t k) { m_form = left(m_form.text(), m_form.length() - k); }

    void replaceLast(char c) { m_form.text()[m_form.length() - 1] = c; }
    void appendText(const char* text) { m_form.append(text); }

    bool isDoubled() const {
        uint32_t n = m_form.length();
        return n >= 2 && m_form.text()[n - 1] == m_form.text()[n - 2];
    }

private:
    String m_form;
    CandidateTest m_test;
    void* m_context;
};

bool inList(const char* candidate, void* list) {
    return findWord(candidate, *static_cast<const SortedStringList*>(list)) != -1;
}

}  // namespace

bool tryBaseForms(const char* word, CandidateTest test, void* context) {
    Candidate c(word, test, context);
    if (c.lookUp()) return true;

    if (c.endsIn("s")) {  // plurals and third persons: s, es, ies, ves
        c.cut(1);
        if (c.lookUp()) return true;
        if (!c.endsIn("e")) return false;
        c.cut(1);
        if (c.lookUp()) return true;
        if (c.endsIn("i")) {
            c.replaceLast('y');
            return c.lookUp();
        }
        if (c.endsIn("v")) {
            c.replaceLast('f');
            if (c.lookUp()) return true;
            c.appendText("e");
            return c.lookUp();
        }
        return false;
    }

    if (c.endsIn("ly")) {  // adverbs
        c.cut(1);
        if (c.lookUp()) return true;
        if (c.endsIn("l")) {
            c.cut(1);
            if (c.lookUp()) return true;
        }
        if (c.endsIn("i")) {
            c.replaceLast('y');
            if (c.lookUp()) return true;
            c.appendText("e");
            return c.lookUp();
        }
        return false;
    }

    if (c.endsIn("ed") || c.endsIn("er") || c.endsIn("or")) {
        c.cut(1);
        if (c.lookUp()) return true;
        if (c.endsIn("o")) {  // an "or" word goes on in its "er" form
            c.replaceLast('e');
            if (c.lookUp()) return true;
        }
        c.cut(1);
        if (c.lookUp()) return true;
        if (c.isDoubled()) {
            c.cut(1);
            if (c.lookUp()) return true;
        }
        return false;
    }

    if (c.endsIn("ing")) {
        c.cut(3);
        if (c.lookUp()) return true;
        if (c.isDoubled()) {
            c.cut(1);
            if (c.lookUp()) return true;
        }
        if (c.endsIn("y")) {
            c.replaceLast('i');
            if (c.lookUp()) return true;
        }
        c.appendText("e");
        return c.lookUp();
    }

    return false;
}

bool isListedWord(const char* word, const SortedStringList& list) {
    return tryBaseForms(word, inList, const_cast<SortedStringList*>(&list));
}
