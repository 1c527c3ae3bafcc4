/*
 * Passes the classic page on and adds a data-name attribute to the opening markup of other words
 * that begin with a capital. take() accepts the page in runs cut anywhere: bytes that may still
 * become such markup wait in m_held, the only state between calls, until decide() sends them on.
 * finish() must follow the last take(), or the held bytes are lost. markWhole() marks a whole
 * piece without that state, and styleOf() writes selectors that find the marks by their lower-case
 * word.
 */
#include "report/name_marks.h"

#include <cstring>

namespace {

// The classic page's markup of an other word, as the pass writes it.
const char kOtherOpen[] = "<font color='#ff0000'>";
const size_t kOtherOpenLength = sizeof kOtherOpen - 1;

// One comparison serves both cases: 'M' (0x4D) becomes 0x6D and gives 12, while a byte that falls
// below 'a' wraps round, as '@' does to 255.
bool isLetter(unsigned char b) { return static_cast<unsigned char>((b | 0x20) - 'a') < 26; }

}  // namespace

void NameMarks::take(const char* bytes, size_t size, const ByteSink& out) {
    const char* p = bytes;
    const char* end = bytes + size;
    while (p < end) {
        if (m_held.empty()) {
            // '<' stands on the page only in markup: the text's own is escaped.
            const char* open = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            if (!open) {
                out(p, static_cast<size_t>(end - p));
                return;
            }
            out(p, static_cast<size_t>(open - p));
            m_held.assign(1, '<');
            p = open + 1;
            continue;
        }
        // Held: the markup, then (for a capital) the word's letters.
        if (m_held.size() < kOtherOpenLength) {
            if (*p != kOtherOpen[m_held.size()]) {
                out(m_held.data(), m_held.size());
                m_held.clear();
                continue;  // this byte may open markup itself
            }
            m_held += *p++;
            continue;
        }
        // Once a capital is held, m_held is longer than the markup, so this test looks at a word's
        // first byte only.
        if (m_held.size() == kOtherOpenLength && !(*p >= 'A' && *p <= 'Z')) {
            out(m_held.data(), m_held.size());
            m_held.clear();
            continue;
        }
        const char* q = p;
        while (q < end && isLetter(static_cast<unsigned char>(*q))) ++q;
        m_held.append(p, static_cast<size_t>(q - p));
        p = q;
        // A word that reaches the end of the run may go on in the next, so it stays held: "Marg"
        // and then "aret" give one mark.
        if (p < end) decide(out);
    }
}

// The markup and a word beginning with a capital are held whole.
void NameMarks::decide(const ByteSink& out) {
    if (m_held.size() > kOtherOpenLength) {
        std::string word = m_held.substr(kOtherOpenLength);
        std::string lower = word;
        for (char& c : lower) c = static_cast<char>(c | 0x20);
        std::string marked = std::string(kOtherOpen, kOtherOpenLength - 1) + " data-name=\"" + lower + "\">" + word;
        out(marked.data(), marked.size());
    } else {
        out(m_held.data(), m_held.size());
    }
    m_held.clear();
}

void NameMarks::markWhole(const char* bytes, size_t size, std::string& out) {
    const char* p = bytes;
    const char* end = bytes + size;
    while (p < end) {
        const char* open = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!open) {
            out.append(p, static_cast<size_t>(end - p));
            return;
        }
        const char* word = open + kOtherOpenLength;
        // The length is tested first, so that the byte at `word` and the bytes memcmp() reads lie
        // within the piece.
        if (end - open <= static_cast<ptrdiff_t>(kOtherOpenLength) || !(*word >= 'A' && *word <= 'Z') ||
            std::memcmp(open, kOtherOpen, kOtherOpenLength) != 0) {
            out.append(p, static_cast<size_t>(open + 1 - p));
            p = open + 1;
            continue;
        }
        const char* q = word;
        while (q < end && isLetter(static_cast<unsigned char>(*q))) ++q;
        out.append(p, static_cast<size_t>(open - p));
        out.append(kOtherOpen, kOtherOpenLength - 1);
        out.append(" data-name=\"");
        size_t at = out.size();
        out.append(word, static_cast<size_t>(q - word));
        for (size_t k = at; k < out.size(); ++k) out[k] = static_cast<char>(out[k] | 0x20);
        out.append("\">");
        out.append(word, static_cast<size_t>(q - word));
        p = q;
    }
}

void NameMarks::finish(const ByteSink& out) {
    if (!m_held.empty()) decide(out);
}

// A marked word still has the red colour attribute, and so matches the palette's rule for other
// words with equal specificity: this sheet has to come later in the page for its declarations to
// win.
std::string NameMarks::styleOf(const GradedWords& words, const std::string& declarations) {
    std::string selectors;
    for (size_t k = 0; k < words.size(kOther); ++k)
        if (words.name(k)) {
            selectors += selectors.empty() ? ".text font[data-name=\"" : ",\n.text font[data-name=\"";
            selectors += words.word(kOther, k);
            selectors += "\"]";
        }
    if (selectors.empty()) return std::string();
    return "<style>\n" + selectors + " { " + declarations + " }\n</style>\n";
}
