#include "grading/grading_pass.h"

#include <cstring>

#include "grading/letter_bytes.h"
#include "grading/listed_word.h"

namespace {

// What each byte does on the page. Letters build words, spaces gather into
// runs, copied bytes go through as they are, and the rest are replaced.
enum ByteKind : unsigned char { kCopy, kLetter, kSpace, kReplaced };

// What is written for each byte outside a word, by code: the byte itself, or
// kInRun for a space in a run of two or more.
const unsigned kInRun = 256;

struct ByteTables {
    ByteKind kind[256];
    char text[257][8];  // zero padded, so that one 8-byte copy writes it
    unsigned char length[257];

    ByteTables() : kind(), text(), length() {
        for (int b = 0; b < 256; ++b) {
            text[b][0] = static_cast<char>(b);
            length[b] = 1;
        }
        for (int b = 'A'; b <= 'Z'; ++b) kind[b] = kind[b + ('a' - 'A')] = kLetter;
        kind[' '] = kSpace;  // one space alone is written as itself
        replace('"', "&quot;");
        replace('&', "&amp;");
        replace('<', "&lt;");
        replace('>', "&gt;");
        replace('\n', "<br>\r\n");  // the page's one line end, stored as the writer would
        set(kInRun, "&nbsp;");
    }
    void replace(unsigned char b, const char* replacement) {
        kind[b] = kReplaced;
        set(b, replacement);
    }
    void set(unsigned code, const char* replacement) {
        length[code] = static_cast<unsigned char>(std::strlen(replacement));
        std::memset(text[code], 0, sizeof text[code]);
        std::memcpy(text[code], replacement, length[code]);
    }
};
const ByteTables kBytes;

// The markup around a word of each class, zero padded for fixed-size copies.
const char kOpen[3][24] = {"", "<font color='#008000'>", "<font color='#ff0000'>"};
const unsigned char kOpenLength[3] = {0, 22, 22};
const char kClose[3][8] = {"", "</font>", "</font>"};
const unsigned char kCloseLength[3] = {0, 7, 7};

// A word or a run of copied bytes this short is moved with one 16-byte copy;
// the bytes it reads or writes past its end are padding or are overwritten.
const size_t kShortRun = 16;

// No byte of the text gives more than this many bytes on the page: a word of
// one letter between two other bytes, in red.
const size_t kMostPerByte = 30;
// Words and gaps within this many bytes of text are written with one check of
// the room for all of them; fixed-size copies write up to this far beyond.
const size_t kCheckedSpan = 4096;
const size_t kOverwrite = 64;

}  // namespace

GradingPass::GradingPass(TextWriter& page, const SortedStringList& level4,
                         const SortedStringList& level6)
    : m_page(page), m_level4(level4), m_level6(level6), m_pendingSpaces(0) {}

void GradingPass::take(const unsigned char* data, size_t size) {
    const unsigned char* p = data;
    const unsigned char* end = data + size;
    Room out{m_page.room(0), m_page.roomEnd()};
    if (!m_word.empty() || m_pendingSpaces) p = continueCarried(out, p, end);
    while (p < end) {
        bool cut = false;
        const unsigned char* scan = p;
        size_t found = findWords(scan, end, cut);
        if (found) {
            const WordSpot& last = m_spots[found - 1];
            size_t span = static_cast<size_t>(last.letters + last.length - p);
            if (span <= kCheckedSpan) {
                need(out, kMostPerByte * span + kOverwrite);
                for (size_t k = 0; k < found; ++k) {
                    const WordSpot& spot = m_spots[k];
                    size_t gap = static_cast<size_t>(spot.letters - p);
                    if (gap <= kShortRun)
                        putShortGap(out, p, spot.letters);
                    else
                        writeGap(out, p, spot.letters, false);
                    int wordClass = m_words.find(spot.letters, spot.length, spot.key);
                    if (wordClass < 0) wordClass = classify(spot.letters, spot.length, spot.key);
                    if (spot.length <= kShortRun)
                        putShortWord(out, spot.letters, spot.length, wordClass);
                    else
                        writeWord(out, spot.letters, spot.length, spot.key);
                    p = spot.letters + spot.length;
                }
            } else {
                for (size_t k = 0; k < found; ++k) {
                    const WordSpot& spot = m_spots[k];
                    writeGap(out, p, spot.letters, false);
                    writeWord(out, spot.letters, spot.length, spot.key);
                    p = spot.letters + spot.length;
                }
            }
        }
        if (found < kLookAhead) {  // the block's end is reached
            writeGap(out, p, scan, !cut);
            if (cut) m_word.assign(reinterpret_cast<const char*>(scan), static_cast<size_t>(end - scan));
            p = end;
        }
    }
    m_page.commit(out.at);
}

// Finds up to kLookAhead words from `scan` on, asking for their slots
// meanwhile, and leaves `scan` after the last. Eight bytes at a time; the
// zeros after the block are no letters, so a word stops at the block's end.
// When fewer are found, the block's end is reached: `scan` is then the end, or
// the start of a word that the end cuts (`cut`), which may go on in the next.
size_t GradingPass::findWords(const unsigned char*& scan, const unsigned char* end, bool& cut) {
    using namespace letter_bytes;
    size_t found = 0;
    while (found < kLookAhead) {
        size_t skip;
        do {
            skip = leadingNonLetters(load64(scan));
            scan += skip;
        } while (skip == 8 && scan < end);
        if (scan >= end) {
            scan = end;
            break;
        }
        const unsigned char* word = scan;
        uint64_t first = load64(scan);
        uint64_t second = load64(scan + 8);
        size_t length = leadingLetters(first);
        if (length == 8) length += leadingLetters(second);
        WordSpot& spot = m_spots[found];
        if (length < 16) {
            scan += length;
            spot.key = WordTable::keyOfHead(first, second, length);
        } else {
            scan += 16;
            size_t more;
            do {
                more = leadingLetters(load64(scan));
                scan += more;
            } while (more == 8);
            length = static_cast<size_t>(scan - word);
            spot.key = WordTable::keyOf(word, length);
        }
        if (scan == end) {
            scan = word;
            cut = true;
            break;
        }
        spot.letters = word;
        spot.length = length;
        m_words.prefetch(spot.key);
        ++found;
    }
    return found;
}

// A short gap between two words of one block, with room for it: every byte
// by the table, a space as &nbsp; when a space stands next to it. The byte
// after the gap is a letter, and the one before it is written already.
void GradingPass::putShortGap(Room& out, const unsigned char* p, const unsigned char* to) {
    bool afterSpace = false;
    for (; p < to; ++p) {
        unsigned b = *p;
        bool space = b == ' ';
        unsigned code = space && (afterSpace || p[1] == ' ') ? kInRun : b;
        std::memcpy(out.at, kBytes.text[code], 8);
        out.at += kBytes.length[code];
        afterSpace = space;
    }
}

void GradingPass::putShortWord(Room& out, const unsigned char* letters, size_t length, int wordClass) {
    std::memcpy(out.at, kOpen[wordClass], sizeof kOpen[0]);
    out.at += kOpenLength[wordClass];
    std::memcpy(out.at, letters, kShortRun);
    out.at += length;
    std::memcpy(out.at, kClose[wordClass], sizeof kClose[0]);
    out.at += kCloseLength[wordClass];
}

// The bytes between two words, none of them a letter. A run of spaces that
// ends the block may go on in the next one and is kept for it.
void GradingPass::writeGap(Room& out, const unsigned char* p, const unsigned char* to,
                           bool spacesMayGoOn) {
    while (p < to) {
        unsigned char b = *p;
        ByteKind kind = kBytes.kind[b];
        if (kind == kSpace) {
            const unsigned char* run = p;
            do ++p;
            while (*p == ' ');  // a letter or the 0 after the block stops it
            if (p == to && spacesMayGoOn) {
                m_pendingSpaces = static_cast<size_t>(p - run);
                return;
            }
            writeSpaces(out, static_cast<size_t>(p - run));
        } else if (kind == kCopy) {
            const unsigned char* run = p;
            do ++p;
            while (p < to && kBytes.kind[*p] == kCopy);
            size_t length = static_cast<size_t>(p - run);
            if (length <= kShortRun) {
                need(out, kShortRun);
                std::memcpy(out.at, run, kShortRun);
                out.at += length;
            } else {
                writeLong(out, reinterpret_cast<const char*>(run), length);
            }
        } else {
            need(out, 8);
            std::memcpy(out.at, kBytes.text[b], 8);
            out.at += kBytes.length[b];
            ++p;
        }
    }
}

// A word or a run of spaces that the previous block left open goes on here;
// gives where the bytes that are new to the pass begin.
const unsigned char* GradingPass::continueCarried(Room& out, const unsigned char* p,
                                                  const unsigned char* end) {
    const unsigned char* q = p;
    if (!m_word.empty()) {
        while (q < end && kBytes.kind[*q] == kLetter) ++q;
        m_word.append(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
        if (q < end) finishCarriedWord(out);
    } else {
        while (q < end && *q == ' ') ++q;
        m_pendingSpaces += static_cast<size_t>(q - p);
        if (q < end) {
            writeSpaces(out, m_pendingSpaces);
            m_pendingSpaces = 0;
        }
    }
    return q;
}

void GradingPass::finish() {
    Room out{m_page.room(0), m_page.roomEnd()};
    if (m_pendingSpaces) {
        writeSpaces(out, m_pendingSpaces);
        m_pendingSpaces = 0;
    }
    if (!m_word.empty()) finishCarriedWord(out);
    m_page.commit(out.at);
}

void GradingPass::finishCarriedWord(Room& out) {
    size_t length = m_word.size();
    m_word.append(TextReader::kBlockPadding, '\0');  // as a block of the reader is padded
    const unsigned char* letters = reinterpret_cast<const unsigned char*>(m_word.data());
    writeWord(out, letters, length, WordTable::keyOf(letters, length));
    m_word.clear();
}

void GradingPass::writeWord(Room& out, const unsigned char* letters, size_t length,
                            const WordKey& key) {
    int wordClass = m_words.find(letters, length, key);
    if (wordClass < 0) wordClass = classify(letters, length, key);
    if (length <= kShortRun) {
        need(out, sizeof kOpen[0] + kShortRun + sizeof kClose[0]);
        putShortWord(out, letters, length, wordClass);
    } else {
        writeLong(out, kOpen[wordClass], kOpenLength[wordClass]);
        writeLong(out, reinterpret_cast<const char*>(letters), length);
        writeLong(out, kClose[wordClass], kCloseLength[wordClass]);
    }
}

// One space stays a space; a run of two or more becomes as many &nbsp;.
void GradingPass::writeSpaces(Room& out, size_t count) {
    if (count == 1) {
        need(out, 1);
        *out.at++ = ' ';
        return;
    }
    static const char kNbsp[8] = "&nbsp;";
    const size_t kPerRoom = 1024;  // spaces written per check of the room
    while (count) {
        size_t n = count < kPerRoom ? count : kPerRoom;
        need(out, 6 * n + 2);
        for (size_t k = 0; k < n; ++k) {
            std::memcpy(out.at, kNbsp, 8);
            out.at += 6;
        }
        count -= n;
    }
}

void GradingPass::writeLong(Room& out, const char* bytes, size_t length) {
    while (length) {
        if (out.at == out.end) need(out, 1);
        size_t room = static_cast<size_t>(out.end - out.at);
        size_t take = length < room ? length : room;
        std::memcpy(out.at, bytes, take);
        out.at += take;
        bytes += take;
        length -= take;
    }
}

// A word met for the first time: its class is decided on its lower-cased form.
int GradingPass::classify(const unsigned char* letters, size_t length, const WordKey& key) {
    m_lower.assign(reinterpret_cast<const char*>(letters), length);
    for (char& c : m_lower) c = static_cast<char>(c | 0x20);  // letters only: ASCII lower case
    int wordClass = kOther;
    if (isListedWord(m_lower.c_str(), m_level4))
        wordClass = kLevel4;
    else if (isListedWord(m_lower.c_str(), m_level6))
        wordClass = kLevel6;
    m_words.add(letters, length, key, wordClass);
    return wordClass;
}
