/*
 * Turns a file of one word a line into a sorted list and answers whether it covers a word of a
 * text. A load either fills both lists or, through refuse(), leaves them empty with a fault and a
 * line. Lookups are binary searches in m_words, which addHeadwords() widens by the ladder's
 * headwords, while m_given stays what the file gave. So a load comes first, then addHeadwords(),
 * then the questions; another load drops the headwords taken in.
 */
#include "report/known_words.h"

#include <algorithm>

#include "grading/listed_word.h"
#include "text/whole_file.h"
#include "report/utf8_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A control byte that no text file of words holds (a tab, a line end and a
// form feed are text; a byte 0 is what a UTF-16 or binary file shows).
bool isBinaryByte(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f'; }

struct KnownSearch {
    const KnownWords* known;
};

}  // namespace

// Returns false in every case, so that a caller can leave with it in one statement; words read
// before the bad line are dropped too.
bool KnownWords::refuse(KnownFault fault, size_t line) {
    m_words.clear();
    m_given.clear();
    m_fault = fault;
    m_faultLine = line;
    return false;
}

bool KnownWords::load(const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) return refuse(KnownFault::Unreadable, 0);
    return loadBytes(bytes);
}

bool KnownWords::loadBytes(std::string_view bytes) {
    m_words.clear();
    m_given.clear();
    m_fault = KnownFault::None;
    m_faultLine = 0;
    // A UTF-16 file (what Notepad calls "Unicode") is text, but not UTF-8.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return refuse(KnownFault::NotUtf8, 1);
    // The mark is valid UTF-8, so left in place it would stick to the first word, which no lookup
    // would then match.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t line = 0;
    for (size_t at = 0; at < bytes.size();) {
        ++line;
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(at, end - at);
        // Without a last line end, this goes one past bytes.size() and ends the loop; a file that
        // does end in one gets no extra empty line.
        at = end + 1;
        for (char c : text)
            if (isBinaryByte(static_cast<unsigned char>(c))) return refuse(KnownFault::Binary, line);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
        const unsigned char* stop = p + text.size();
        while (p < stop) {
            int bad = 0;
            int length = utf8Length(p, stop, bad);
            if (length <= 0) return refuse(KnownFault::NotUtf8, line);
            p += length;
        }
        while (!text.empty() && (isBlank(text.back()) || text.back() == '\r' || text.back() == '\f')) text.remove_suffix(1);
        while (!text.empty() && (isBlank(text.front()) || text.front() == '\f')) text.remove_prefix(1);
        if (text.empty()) continue;
        std::string word(text);
        // Only A to Z are lowered; other letters stay as they are, and a space inside the line
        // stays part of the entry.
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        m_words.push_back(std::move(word));
    }
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
    m_given = m_words;
    return true;
}

bool KnownWords::gives(std::string_view word) const { return std::binary_search(m_words.begin(), m_words.end(), word); }

namespace {

bool isGiven(const char* candidate, void* context) {
    return static_cast<KnownSearch*>(context)->known->gives(candidate);
}

}  // namespace

bool KnownWords::holds(std::string_view word, const Ladder* ladder) const {
    if (m_words.empty() || word.empty()) return false;
    KnownSearch search{this};
    std::string text(word);
    if (tryBaseForms(text.c_str(), isGiven, &search)) return true;
    if (!ladder) return false;
    // The ladder's headword of the word (went: go, children: child).
    const LadderEntry* entry = ladder->find(word);
    return entry && gives(entry->headword);
}

// Each word given is tried in a list of its own, as if the file held nothing else; addHeadwords()
// is repeated there so that went still answers for go.
std::vector<std::string> KnownWords::givenCovering(std::string_view word, const Ladder* ladder) const {
    std::vector<std::string> covering;
    for (const std::string& given : m_given) {
        KnownWords alone;
        alone.m_words = {given};
        alone.m_given = {given};
        if (ladder) alone.addHeadwords(*ladder);
        if (alone.holds(word, ladder)) covering.push_back(given);
    }
    return covering;
}

void KnownWords::addHeadwords(const Ladder& ladder) {
    // Gathered apart, since adding to m_words inside the loop could move the strings it is walking
    // over.
    std::vector<std::string> headwords;
    for (const std::string& word : m_words)
        if (const LadderEntry* entry = ladder.find(word))
            if (entry->headword != word) headwords.emplace_back(entry->headword);
    m_words.insert(m_words.end(), headwords.begin(), headwords.end());
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
}
