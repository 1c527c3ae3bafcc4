#include "report/example_sentences.h"

#include <cstring>

#include "report/page_text.h"
#include "report/reading/folded_text.h"
#include "report/utf8_text.h"

namespace {

// Bytes kept before the scan's place, for the start of a sentence.
const size_t kKept = SentenceFinder::kBefore + 64;

bool isLetter(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isCloser(unsigned char c) { return c == '"' || c == '\'' || c == ')' || c == ']'; }

const uint32_t kHashStart = 2166136261u;
uint32_t hashStep(uint32_t h, unsigned c) { return (h ^ (c & 0xFF)) * 16777619u; }

uint32_t hashOf(std::string_view word) {
    uint32_t h = kHashStart;
    for (char c : word) h = hashStep(h, static_cast<unsigned char>(c));
    return h;
}

// Whether a byte after ASCII letters may go on with the word: an apostrophe,
// or a byte of a letter beyond ASCII or of a typographic apostrophe.
bool continuesWord(unsigned char c) { return c == '\'' || c >= 0x80; }

// A point that ends no sentence: after a single letter (J. or U.S. or e.g.)
// or a title or an abbreviation of a few letters.
bool abbreviationAt(const unsigned char* b, size_t point) {
    size_t from = point;
    while (from > 0 && isLetter(b[from - 1])) --from;
    size_t size = point - from;
    if (size == 1) return true;
    if (size == 0 || size > 6) return false;
    char lower[8] = {};
    for (size_t k = 0; k < size; ++k) lower[k] = static_cast<char>(b[from + k] | 0x20);
    static const char* const kShort[] = {"mr", "mrs", "ms", "dr", "st", "prof", "vs", "jr", "sr",
                                         "no", "fig", "cf", "ca", "approx", "vol", "pp", "ch", "sec"};
    for (const char* s : kShort)
        if (std::strcmp(lower, s) == 0) return true;
    return false;
}

// The size of a full stop of Chinese (。！？) that ends at `end` (exclusive), 0 if none.
size_t chineseStopBefore(const unsigned char* b, size_t from, size_t end, bool gbk) {
    if (gbk) {
        if (end < from + 2) return 0;
        unsigned char x = b[end - 2], y = b[end - 1];
        return (x == 0xA1 && y == 0xA3) || (x == 0xA3 && (y == 0xA1 || y == 0xBF)) ? 2 : 0;
    }
    if (end < from + 3) return 0;
    const unsigned char* p = b + end - 3;
    bool stop = (p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x82) || (p[0] == 0xEF && p[1] == 0xBC && (p[2] == 0x81 || p[2] == 0x9F));
    return stop ? 3 : 0;
}

// The bytes with each run of spaces and control bytes as one space, as UTF-8.
std::string cleaned(const unsigned char* b, size_t from, size_t to, bool gbk) {
    std::string bytes;
    bytes.reserve(to - from);
    for (size_t k = from; k < to; ++k) {
        unsigned char c = b[k];
        if (c < 0x20 || c == ' ' || c == 0x7F) {
            if (!bytes.empty() && bytes.back() == ' ') continue;
            bytes += ' ';
        } else {
            bytes += static_cast<char>(c);
        }
    }
    if (!gbk) return utf8OrReplaced(bytes);
    std::string out(bytes.size() * 3, '\0');
    PageTextDecoder decoder(PageTextDecoder::kGbk);
    char* end = decoder.decodeWhole(bytes.data(), bytes.size(), &out[0]);
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

}  // namespace

SentenceFinder::SentenceFinder(Lesson& lesson, bool gbk)
    : m_lesson(lesson), m_gbk(gbk), m_wanting(std::min(lesson.words.size(), kMostWords)), m_found(m_wanting) {
    // The forms of the words wanted: the lesson's forms go by word.
    size_t forms = 0;
    while (forms < lesson.formCount() && lesson.wordOfForm(forms) < m_wanting) ++forms;
    size_t slots = 16;
    while (slots < 2 * forms + 16) slots *= 2;
    m_slots.assign(slots, Slot{0, 0});
    m_mask = static_cast<uint32_t>(slots - 1);
    for (size_t k = 0; k < forms; ++k) {
        std::string_view form = lesson.formAt(k);
        m_longest = std::max(m_longest, form.size());
        uint32_t h = hashOf(form);
        uint32_t at = h & m_mask;
        while (m_slots[at].form) at = (at + 1) & m_mask;
        m_slots[at] = {h, static_cast<uint32_t>(k + 1)};
    }
}

int64_t SentenceFinder::asciiFormAt(size_t from, size_t to, uint32_t hash) const {
    const char* word = m_buffer.data() + from;
    size_t size = to - from;
    for (uint32_t at = hash & m_mask; m_slots[at].form; at = (at + 1) & m_mask) {
        if (m_slots[at].hash != hash) continue;
        std::string_view form = m_lesson.formAt(m_slots[at].form - 1);
        if (form.size() != size) continue;
        size_t k = 0;
        while (k < size && static_cast<char>(word[k] | 0x20) == form[k]) ++k;
        if (k == size) return m_slots[at].form - 1;
    }
    return -1;
}

int64_t SentenceFinder::formAt(std::string_view word) const {
    uint32_t hash = hashOf(word);
    for (uint32_t at = hash & m_mask; m_slots[at].form; at = (at + 1) & m_mask)
        if (m_slots[at].hash == hash && m_lesson.formAt(m_slots[at].form - 1) == word) return m_slots[at].form - 1;
    return -1;
}

namespace {

// The letters of a Latin letter with a diacritic of two bytes in UTF-8 at p
// (as the reading folds it), or null.
const char* latinAt(const unsigned char* p, const unsigned char* end) {
    if (end - p < 2 || (p[1] & 0xC0) != 0x80) return nullptr;
    if (p[0] < 0xC3 || p[0] > 0xC7 || p[0] == 0xC6) return nullptr;
    return foldedLatin(static_cast<uint32_t>(p[0] & 0x1F) << 6 | (p[1] & 0x3F));
}

bool isCombiningMark(const unsigned char* p, const unsigned char* end) {
    return end - p >= 2 && ((p[0] == 0xCC && p[1] >= 0x80) || (p[0] == 0xCD && p[1] <= 0xAF));
}

// The size of an apostrophe at p: ' or ’ or ‘ (in UTF-8); 0 if none.
size_t apostropheAt(const unsigned char* p, const unsigned char* end, bool gbk) {
    if (*p == '\'') return 1;
    if (!gbk && end - p >= 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0x98 || p[2] == 0x99)) return 3;
    return 0;
}

}  // namespace

size_t SentenceFinder::wordEnd(size_t i, bool atEnd, std::string& folded) const {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_buffer.data());
    const unsigned char* end = b + m_buffer.size();
    folded.clear();
    const unsigned char* p = b + i;
    // Far enough from the end that no letter of two bytes nor apostrophe of three is cut.
    auto cut = [&](const unsigned char* q) { return !atEnd && end - q < 4; };
    while (p < end) {
        if (cut(p)) return std::string::npos;
        if (isLetter(*p)) {
            folded += static_cast<char>(*p | 0x20);
            ++p;
            continue;
        }
        if (!m_gbk) {
            if (const char* letters = latinAt(p, end)) {
                for (const char* l = letters; *l; ++l) folded += static_cast<char>(*l | 0x20);
                p += 2;
                continue;
            }
            if (!folded.empty() && isCombiningMark(p, end)) {
                p += 2;
                continue;
            }
        }
        // An apostrophe between letters is the word's (l'opera, teacher's).
        size_t apostrophe = folded.empty() ? 0 : apostropheAt(p, end, m_gbk);
        if (apostrophe && cut(p + apostrophe)) return std::string::npos;  // what follows it decides
        if (apostrophe && p + apostrophe < end &&
            (isLetter(p[apostrophe]) || (!m_gbk && latinAt(p + apostrophe, end)))) {
            folded += '\'';
            p += apostrophe;
            continue;
        }
        break;
    }
    if (p == end && !atEnd) return std::string::npos;
    return static_cast<size_t>(p - b);
}

bool SentenceFinder::sentenceAround(size_t from, size_t to, bool atEnd, uint32_t word) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_buffer.data());
    size_t n = m_buffer.size();
    // Its start: after the nearest end of a sentence before the word.
    size_t limit = from > kBefore ? from - kBefore : 0;
    bool cutBefore = true;
    size_t start = from;
    for (size_t j = from; j > limit; --j) {
        unsigned char c = b[j - 1];
        if (c == '\n') {
            size_t k = j - 1;
            while (k > 0 && (b[k - 1] == ' ' || b[k - 1] == '\t' || b[k - 1] == '\r')) --k;
            if (k > 0 && b[k - 1] == '\n') {
                start = j, cutBefore = false;
                break;
            }
        } else if (isSpace(c) && j >= 2) {
            size_t p = j - 1;  // the space; before it a stop, maybe closed by quotes
            while (p > limit && isCloser(b[p - 1])) --p;
            if (p > limit && (b[p - 1] == '.' || b[p - 1] == '!' || b[p - 1] == '?') &&
                !(b[p - 1] == '.' && abbreviationAt(b, p - 1))) {
                start = j, cutBefore = false;
                break;
            }
        }
        if (chineseStopBefore(b, limit, j, m_gbk)) {
            start = j, cutBefore = false;
            break;
        }
    }
    if (cutBefore) {
        if (limit == 0 && m_atStart) {
            start = 0, cutBefore = false;  // the text's own start
        } else {
            // A space after the limit: never inside a character.
            start = from;
            for (size_t j = limit; j < from; ++j)
                if (isSpace(b[j])) {
                    start = j + 1;
                    break;
                }
        }
    }
    // Its end: the first end of a sentence after the word.
    size_t most = to + kAfter;
    bool cutAfter = true;
    size_t end = to;
    size_t j = to;
    for (; j < n && j < most; ++j) {
        unsigned char c = b[j];
        if (c == '.' || c == '!' || c == '?') {
            size_t k = j + 1;
            while (k < n && isCloser(b[k])) ++k;
            if (k == n && !atEnd) return false;
            if ((k == n || isSpace(b[k])) && !(c == '.' && abbreviationAt(b, j))) {
                end = k, cutAfter = false;
                break;
            }
        } else if (c == '\n') {
            size_t k = j + 1;
            while (k < n && (b[k] == ' ' || b[k] == '\t' || b[k] == '\r')) ++k;
            if (k == n && !atEnd) return false;
            if (k == n || b[k] == '\n') {
                end = j, cutAfter = false;
                break;
            }
        } else if (size_t stop = chineseStopBefore(b, to, j + 1, m_gbk)) {
            (void)stop;
            end = j + 1, cutAfter = false;
            break;
        }
    }
    if (cutAfter) {
        if (j == n && !atEnd) return false;
        if (j == n) {
            end = n, cutAfter = false;  // the text's own end
        } else {
            end = to;
            for (size_t k = j; k > to; --k)
                if (isSpace(b[k - 1])) {
                    end = k - 1;
                    break;
                }
        }
    }
    std::string before = cleaned(b, start, from, m_gbk), after = cleaned(b, to, end, m_gbk);
    while (!before.empty() && before.front() == ' ') before.erase(0, 1);
    while (!after.empty() && after.back() == ' ') after.pop_back();
    std::string sentence = (cutBefore ? "…" : "") + before;
    size_t mark = sentence.size();
    sentence.append(m_buffer, from, to - from);
    sentence += after;
    if (cutAfter) sentence += "…";
    m_lesson.setSentence(word, sentence, mark, to - from);
    return true;
}

void SentenceFinder::scan(bool atEnd) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_buffer.data());
    size_t n = m_buffer.size();
    size_t i = m_next;
    std::string folded;
    while (i < n && m_wanting) {
        unsigned char c = b[i];
        bool starts = isLetter(c) || (!m_gbk && c >= 0xC3 && latinAt(b + i, b + n));
        if (!starts) {
            // A GBK character is two bytes, the second maybe a letter's.
            if (m_gbk && c >= 0x81 && c != 0xFF) {
                if (i + 1 >= n && !atEnd) break;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (!atEnd && n - i < 4) break;  // a letter of two bytes may be cut
        size_t from = i;
        // Most words are ASCII letters alone: looked up where they stand,
        // their lower case hashed as they are passed.
        size_t end = from;
        uint32_t hash = kHashStart;
        while (end < n && isLetter(b[end])) hash = hashStep(hash, b[end++] | 0x20);
        if (end < n && !continuesWord(b[end])) {
            i = end;
            if (end - from > m_longest) continue;
            int64_t form = asciiFormAt(from, end, hash);
            if (form < 0) continue;
            uint32_t word = m_lesson.wordOfForm(static_cast<size_t>(form));
            if (m_found[word]) continue;
            if (!sentenceAround(from, end, atEnd, word)) {
                i = from;
                break;
            }
            m_found[word] = true;
            --m_wanting;
            continue;
        }
        size_t to = wordEnd(from, atEnd, folded);
        if (to == std::string::npos) break;  // the word may go on in the next bytes
        i = to;
        if (folded.size() > m_longest + 4) continue;
        int64_t form = formAt(folded);
        if (form < 0 && folded.find('\'') != std::string::npos) {
            // As the reading takes teacher's (teacher) and o'clock (clock).
            form = formAt(std::string_view(folded).substr(0, folded.find('\'')));
            if (form < 0) form = formAt(std::string_view(folded).substr(folded.rfind('\'') + 1));
        }
        if (form < 0) continue;
        uint32_t word = m_lesson.wordOfForm(static_cast<size_t>(form));
        if (m_found[word]) continue;
        if (!sentenceAround(from, to, atEnd, word)) {
            i = from;
            break;
        }
        m_found[word] = true;
        --m_wanting;
    }
    m_next = std::min(i, n);
    if (m_next > kKept) {
        size_t drop = m_next - kKept;
        m_buffer.erase(0, drop);
        m_next -= drop;
        m_atStart = false;
    }
}

void SentenceFinder::take(const unsigned char* bytes, size_t size) {
    if (!m_wanting) return;
    m_buffer.append(reinterpret_cast<const char*>(bytes), size);
    scan(false);
}

void SentenceFinder::endText() {
    if (m_wanting) scan(true);
    m_buffer.clear();
    m_next = 0;
    m_atStart = true;
}

void findExampleSentences(Lesson& lesson,
                          const std::function<bool(const std::function<bool(const unsigned char*, size_t)>&)>& readAgain) {
    if (!readAgain || lesson.words.empty()) return;
    SentenceFinder finder(lesson, false);
    bool first = true;
    bool read = readAgain([&finder, &first](const unsigned char* bytes, size_t size) {
        // Decoded as the reading decodes it, by the text's first bytes.
        if (first) finder.setGbk(readingEncodingOf(bytes, size) == ReadingEncoding::kGbk);
        first = false;
        finder.take(bytes, size);
        return finder.wanting();
    });
    if (read) finder.endText();
}
