#include "grading/grading_pass.h"

#include <algorithm>
#include <cstring>

#include "grading/letter_bytes.h"
#include "grading/page_escapes.h"
#include "grading/listed_word.h"
#include "text/builtins.h"

// How a block is taken. The bytes are first sorted into bit masks (word
// starts, word ends, bytes that need escaping). Then, in turns, the next words
// are found from the masks and their slots in the word table asked for ahead
// of time, and the page is written up to the last of them: most bytes go
// through unchanged, so the page is copied from the text in runs, broken only
// by a word that is not a level-4 word (its markup) and by a byte that needs
// escaping. A word or a run of spaces at the block's end may go on in the
// next block and is kept for it.

namespace {

bool isLetter(unsigned char b) { return static_cast<unsigned char>((b | 0x20) - 'a') < 26; }

// What is written for a byte that needs escaping, by code: the byte itself,
// or kInRun for a space in a run of two or more.
const unsigned kInRun = 256;

struct Escapes {
    char text[257][8];  // zero padded, so that one 8-byte copy writes it
    unsigned char length[257];

    Escapes() : text(), length() {
        for (const PageEscape& escape : kPageEscapes) set(escape.byte, escape.replacement);
        set(kInRun, "&nbsp;");
    }
    void set(unsigned code, const char* replacement) {
        length[code] = static_cast<unsigned char>(std::strlen(replacement));
        std::memcpy(text[code], replacement, length[code]);
    }
};
const Escapes kEscapes;

// The markup around a word of each class, zero padded for fixed-size copies.
const char kOpen[3][24] = {"", "<font color='#008000'>", "<font color='#ff0000'>"};
const unsigned char kOpenLength[3] = {0, 22, 22};
const char kClose[3][8] = {"", "</font>", "</font>"};
const unsigned char kCloseLength[3] = {0, 7, 7};

// A word this short is moved with one 16-byte copy, and a run of unchanged
// bytes this short with two; what they read or write past the end is padding
// or is overwritten next.
const size_t kShortWord = 16;
const size_t kShortRun = 32;
// A word's buffer of more than this is let go once the word is graded.
const size_t kLargestKeptWord = 1 << 20;

}  // namespace

GradingPass::GradingPass(PageBuffer& page, WordTable& words, const SortedStringList& level4,
                         const SortedStringList& level6, bool counting)
    : m_page(&page), m_counting(counting), m_level4(level4), m_level6(level6), m_maybeListed(level4, level6),
      m_maybeLevel4(level4), m_maybeLevel6(level6), m_words(words), m_reader(words),
      m_block(nullptr),
      m_boundaries(TextReader::kBlockSize / 64 + 2), m_attention(TextReader::kBlockSize / 64 + 2), m_nextAttention(0),
      m_wordStartsSentence(false), m_sentenceStart(true), m_pendingSpaces(0) {
    m_spots[kLookAhead].start = ~size_t(0);
}

// The masks of a block of `size` bytes whose first `limit` are walked: the
// bits from `limit` on are cleared, and the walks stop at bits set at `limit`
// (the word ends of a word that reaches it, then the stop) and at `limit` + 1.
void GradingPass::maskBlock(size_t size, size_t limit) {
    size_t chunks = (size + 63) / 64 + 2;  // and one more for the stop bits
    if (m_boundaries.size() < chunks) {
        m_boundaries.resize(chunks);
        m_attention.resize(chunks);
    }
    maskBytes(m_block, (size + 63) / 64, m_boundaries.data(), m_attention.data());
    size_t chunk = limit >> 6;
    uint64_t bit = uint64_t(1) << (limit & 63);
    m_boundaries[chunk] = (m_boundaries[chunk] & (bit - 1)) | bit;
    m_attention[chunk] = (m_attention[chunk] & (bit - 1)) | bit;
    if (bit >> 63) {
        m_boundaries[chunk + 1] = 1;
    } else {
        m_boundaries[chunk] |= bit << 1;
    }
}

void GradingPass::take(const unsigned char* data, size_t size) {
    WordTable::Stretch stretch(m_reader);
    m_words.takeSnapshot(m_arrays);
    const unsigned char* end = data + size;
    Room out{m_page->room(0), m_page->roomEnd()};
    const unsigned char* p = data;
    if (!m_word.empty() || m_pendingSpaces) p = continueCarried(out, p, end);
    if (p < end) {
        const unsigned char* limit = end;
        if (isLetter(end[-1]))
            while (limit > p && isLetter(limit[-1])) --limit;
        else if (end[-1] == ' ')
            while (limit > p && limit[-1] == ' ') --limit;

        m_block = data;
        size_t from = static_cast<size_t>(p - data);
        size_t stop = static_cast<size_t>(limit - data);
        maskBlock(size, stop);
        // Word starts and ends alternate from a byte that is no letter on
        // (one just after a word that began in the block before is passed by).
        m_bounds = BitWalk(m_boundaries.data(), isLetter(*p) ? from : from + 1);
        m_attentionWalk = BitWalk(m_attention.data(), from);
        m_nextAttention = m_attentionWalk.next();
        while (from < stop) {
            size_t found = findWords(stop);
            lookUpFound(found);
            from = writeFound(out, from, found, stop);
        }

        if (limit < end && isLetter(*limit)) {
            m_word.assign(reinterpret_cast<const char*>(limit), static_cast<size_t>(end - limit));
            if (m_counting) m_wordStartsSentence = sentence_start::at(data, stop, m_sentenceStart);
        } else {
            m_pendingSpaces = static_cast<size_t>(end - limit);
        }
    }
    if (m_counting) m_sentenceStart = sentence_start::after(data, size, m_sentenceStart);
    m_page->commit(out.at);
}

// Finds up to kLookAhead words before `limit`, and asks for their slots meanwhile.
// (The walk and the block are held in locals: stores through the spots could
// otherwise be taken to change them, and they would be read again each time.)
size_t GradingPass::findWords(size_t limit) {
    using namespace letter_bytes;
    BitWalk bounds = m_bounds;
    const unsigned char* block = m_block;
    WordSpot* spots = m_spots;
    const WordTable::Snapshot& arrays = m_arrays;
    size_t found = 0;
    while (found < kLookAhead) {
        size_t start = bounds.next();
        if (start >= limit) break;
        size_t end = bounds.next();  // a word before `limit` ends at `limit` at the latest
        size_t length = end - start;
        const unsigned char* letters = block + start;
        WordKey key = length < 16 ? WordTable::keyOfHead(load64(letters), load64(letters + 8), length)
                                  : WordTable::keyOf(letters, length);
        WordTable::Place place = WordTable::placeOf(arrays, key);
        WordTable::prefetch(arrays, place);
        WordSpot& spot = spots[found++];
        spot.start = start;
        spot.length = length;
        spot.key = key;
        spot.place = place;
    }
    spots[found].start = ~size_t(0);
    m_bounds = bounds;
    return found;
}

// The class of each word found: by then its slot has been asked for.
void GradingPass::lookUpFound(size_t found) {
    const unsigned char* block = m_block;
    size_t marked = 0;
    for (size_t k = 0; k < found; ++k) {
        WordSpot& spot = m_spots[k];
        const unsigned char* letters = block + spot.start;
        WordTable::Entry entry = WordTable::findAt(m_arrays, spot.place, letters, spot.length, spot.key);
        if (!entry) {
            // The shard may have grown since the snapshot, with the word
            // added by another pass: asked again where the shard is now.
            entry = m_words.find(letters, spot.length, spot.key);
            if (!entry) entry = classify(letters, spot.length, spot.key);
            m_words.refreshSnapshot(m_arrays, spot.key);
        }
        spot.number = WordTable::numberOf(entry);
        int wordClass = WordTable::classOf(entry);
        spot.wordClass = wordClass;
        m_marked[marked] = k;
        marked += wordClass != kLevel4;  // kept without a branch: the next one writes over it
    }
    m_marked[marked] = found;
    if (m_counting) {
        countFound(found);
        noteCapitals(found);
    }
}

// How the words of the other class among those found were written. As with
// the counts, with many distinct words the notes are asked for first.
void GradingPass::noteCapitals(size_t found) {
    uint32_t most = 0;
    for (size_t k = 0; k < found; ++k) most = m_spots[k].number > most ? m_spots[k].number : most;
    m_counts.makeCapitalsRoom(most);
    uint8_t* capitals = m_counts.capitals();
    if (most > (1u << 18))
        for (size_t k = 0; k < found; ++k)
            if (m_spots[k].wordClass == kOther) prefetchForWriting(capitals + m_spots[k].number);
    for (size_t k = 0; k < found; ++k) {
        const WordSpot& spot = m_spots[k];
        if (spot.wordClass != kOther) continue;
        unsigned char first = m_block[spot.start];
        if (first & 0x20)
            capitals[spot.number] |= kWrittenLower;
        else if (!sentence_start::at(m_block, spot.start, m_sentenceStart))
            capitals[spot.number] |= kCapitalInside;
    }
}

// A word with a capital is only asked whether it begins a sentence.
void GradingPass::noteCapitals(uint32_t number, unsigned char first, bool startsSentence) {
    if (first & 0x20)
        m_counts.markCapitals(number, kWrittenLower);
    else if (!startsSentence)
        m_counts.markCapitals(number, kCapitalInside);
}

// With many distinct words each count is a miss in memory of its own: all
// are then asked for first, so that they overlap. Counts that fit in the
// caches are simply added.
void GradingPass::countFound(size_t found) {
    uint32_t most = 0;
    for (size_t k = 0; k < found; ++k) most = m_spots[k].number > most ? m_spots[k].number : most;
    m_counts.makeRoom(most);
    uint32_t* counts = m_counts.low();
    const size_t kInCache = 1 << 18;
    if (m_counts.size() > kInCache)
        for (size_t k = 0; k < found; ++k) prefetchForWriting(counts + m_spots[k].number);
    for (size_t k = 0; k < found; ++k) {
        uint32_t number = m_spots[k].number;
        if (++counts[number] == 0) m_counts.wrapped(number);
    }
}

// Writes the page from `from` up to the end of the last word found, or up to
// `limit` when fewer than kLookAhead were found; gives where it stopped. A
// level-4 word goes to the page as it is, so the page is the text copied in
// runs, broken only by the other words (their markup) and the bytes to
// escape. The page is filled through a local pointer: a byte stored through
// a pointer to char may be any object, and members would be read again after
// each one.
size_t GradingPass::writeFound(Room& out, size_t from, size_t found, size_t limit) {
    const unsigned char* block = m_block;
    const WordSpot* spots = m_spots;
    const size_t* marked = m_marked;
    BitWalk attention = m_attentionWalk;
    char* at = out.at;
    char* roomEnd = out.end;
    size_t upTo = found == kLookAhead ? spots[found - 1].start + spots[found - 1].length : limit;
    size_t unchanged = from;  // the bytes from here on go to the page as they are
    size_t escape = m_nextAttention;
    const WordSpot* word = &spots[*marked];
    const size_t kMost = kShortRun + sizeof kOpen[0] + kShortWord + sizeof kClose[0];
    for (;;) {
        bool isWord = word->start < escape;
        size_t event = isWord ? word->start : escape;
        if (event >= upTo) break;
        size_t run = event - unchanged;
        if (run <= kShortRun && static_cast<size_t>(roomEnd - at) >= kMost) {
            std::memcpy(at, block + unchanged, kShortRun);
            at += run;
        } else {
            Room slow = copySlowly(Room{at, roomEnd}, block + unchanged, run, kMost);
            at = slow.at;
            roomEnd = slow.end;
        }
        if (isWord) {
            int wordClass = word->wordClass;
            size_t length = word->length;
            if (length <= kShortWord) {
                std::memcpy(at, kOpen[wordClass], sizeof kOpen[0]);
                at += kOpenLength[wordClass];
                std::memcpy(at, block + event, kShortWord);
                at += length;
                std::memcpy(at, kClose[wordClass], sizeof kClose[0]);
                at += kCloseLength[wordClass];
            } else {
                Room slow = writeMarkedSlowly(Room{at, roomEnd}, block + event, length, wordClass);
                at = slow.at;
                roomEnd = slow.end;
            }
            unchanged = event + length;
            word = &spots[*++marked];
        } else {
            unsigned b = block[event];
            unsigned code = b == ' ' ? kInRun : b;
            std::memcpy(at, kEscapes.text[code], 8);
            at += kEscapes.length[code];
            unchanged = event + 1;
            escape = attention.next();
        }
    }
    m_nextAttention = escape;
    m_attentionWalk = attention;
    out.at = at;
    out.end = roomEnd;
    copy(out, block + unchanged, upTo - unchanged);
    return upTo;
}

// The rare turns of writeFound, out of its loop: inlined there, they made the
// compiler keep the two ends of the room in one vector register, to be taken
// apart and put together again at every word.
LEXORIN_NOINLINE GradingPass::Room GradingPass::copySlowly(Room out, const unsigned char* bytes, size_t length,
                                                           size_t then) {
    copy(out, bytes, length);
    need(out, then);
    return out;
}

LEXORIN_NOINLINE GradingPass::Room GradingPass::writeMarkedSlowly(Room out, const unsigned char* letters,
                                                                  size_t length, int wordClass) {
    writeMarked(out, letters, length, wordClass);
    return out;
}

// A word or a run of spaces that the previous block left open goes on here;
// gives where the bytes that are new to the pass begin.
const unsigned char* GradingPass::continueCarried(Room& out, const unsigned char* p,
                                                  const unsigned char* end) {
    const unsigned char* q = p;
    if (!m_word.empty()) {
        while (q < end && isLetter(*q)) ++q;
        // Grown with room for the padding finishCarriedWord adds, which
        // would otherwise copy a word of a GiB once more for a few bytes.
        size_t wanted = m_word.size() + static_cast<size_t>(q - p) + TextReader::kBlockPadding;
        if (wanted > m_word.capacity()) m_word.reserve(std::max(wanted, 2 * m_word.capacity()));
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
    WordTable::Stretch stretch(m_reader);
    Room out{m_page->room(0), m_page->roomEnd()};
    if (m_pendingSpaces) {
        writeSpaces(out, m_pendingSpaces);
        m_pendingSpaces = 0;
    }
    if (!m_word.empty()) finishCarriedWord(out);
    m_page->commit(out.at);
}

void GradingPass::finishCarriedWord(Room& out) {
    size_t length = m_word.size();
    m_word.append(TextReader::kBlockPadding, '\0');  // as a block of the reader is padded
    const unsigned char* letters = reinterpret_cast<const unsigned char*>(m_word.data());
    writeWord(out, letters, length, WordTable::keyOf(letters, length));
    m_word.clear();
    m_wordStartsSentence = false;
    // The word table holds its own copy: a buffer grown to a huge word goes
    // back, rather than stay as large as the word while the reports are made.
    if (m_word.capacity() > kLargestKeptWord) std::string().swap(m_word);
}

void GradingPass::writeWord(Room& out, const unsigned char* letters, size_t length,
                            const WordKey& key) {
    WordTable::Entry entry = m_words.find(letters, length, key);
    if (!entry) entry = classify(letters, length, key);
    if (m_counting) {
        m_counts.add(WordTable::numberOf(entry));
        if (WordTable::classOf(entry) == kOther)
            noteCapitals(WordTable::numberOf(entry), letters[0], m_wordStartsSentence);
    }
    writeMarked(out, letters, length, WordTable::classOf(entry));
}

// The word in its own case, with the markup of its class around it.
void GradingPass::writeMarked(Room& out, const unsigned char* letters, size_t length, int wordClass) {
    if (length <= kShortWord) {
        need(out, sizeof kOpen[0] + kShortWord + sizeof kClose[0]);
        std::memcpy(out.at, kOpen[wordClass], sizeof kOpen[0]);
        out.at += kOpenLength[wordClass];
        std::memcpy(out.at, letters, kShortWord);
        out.at += length;
        std::memcpy(out.at, kClose[wordClass], sizeof kClose[0]);
        out.at += kCloseLength[wordClass];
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
    const size_t kPerRoom = 1024;  // spaces written per check of the room
    while (count) {
        size_t n = count < kPerRoom ? count : kPerRoom;
        need(out, 6 * n + 2);
        for (size_t k = 0; k < n; ++k) {
            std::memcpy(out.at, kEscapes.text[kInRun], 8);
            out.at += 6;
        }
        count -= n;
    }
}

// Bytes of the text that go to the page unchanged.
void GradingPass::copy(Room& out, const unsigned char* bytes, size_t length) {
    if (length <= kShortRun) {
        need(out, kShortRun);
        std::memcpy(out.at, bytes, 16);
        std::memcpy(out.at + 16, bytes + 16, 16);
        out.at += length;
    } else {
        writeLong(out, reinterpret_cast<const char*>(bytes), length);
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

// A word met for the first time (by this pass, and maybe by another at the
// same time): its class is decided on its lower-cased form.
WordTable::Entry GradingPass::classify(const unsigned char* letters, size_t length, const WordKey& key) {
    // Too long to be listed: no lower-cased copy to ask the lists with, which
    // for a text that is one huge word would be as large as the text.
    if (length > m_maybeListed.longestListed()) return m_words.add(letters, length, key, kOther);
    m_lower.assign(reinterpret_cast<const char*>(letters), length);
    for (char& c : m_lower) c = static_cast<char>(c | 0x20);  // letters only: ASCII lower case
    const char* word = m_lower.c_str();
    int wordClass = kOther;
    // One walk through the candidate forms shows most new words of a long
    // text to be in neither list.
    if (m_maybeListed.mayHold(word)) {
        if (m_maybeLevel4.mayHold(word) && isListedWord(word, m_level4))
            wordClass = kLevel4;
        else if (m_maybeLevel6.mayHold(word) && isListedWord(word, m_level6))
            wordClass = kLevel6;
    }
    return m_words.add(letters, length, key, wordClass);
}
