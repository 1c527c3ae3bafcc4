// GradingPass: the work of gradeText between opening and closing the files.
// It takes the text block by block, writes the page as it goes and gathers the
// distinct words with their classes for the found-word files into a word
// table, which the passes of several threads may share; each pass counts the
// words it meets in an array of its own, by the words' numbers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grading/byte_masks.h"
#include "grading/letter_bytes.h"
#include "grading/listed_word_filter.h"
#include "grading/page_buffer.h"
#include "grading/sentence_start.h"
#include "grading/word_table.h"
#include "text/string_list.h"
#include "text/text_file.h"

class GradingPass {
public:
    // `counting`: whether counts() is wanted, with how each word of the
    // other class was written (WordCapitals); the pass is a little faster
    // without it.
    GradingPass(PageBuffer& page, WordTable& words, const SortedStringList& level4,
                const SortedStringList& level6, bool counting = true);
    GradingPass(const GradingPass&) = delete;
    GradingPass& operator=(const GradingPass&) = delete;

    // The next bytes of the text, best in blocks of TextReader::kBlockSize.
    // A word or a run of spaces may go on in the next block. As
    // TextReader::nextBlock gives them, they must be followed by
    // TextReader::kBlockPadding bytes 0.
    void take(const unsigned char* data, size_t size);
    // The end of the input is no byte of the text: it only finishes what is open.
    void finish();
    // The page goes on into `page` from here (between blocks only).
    void writeTo(PageBuffer& page) { m_page = &page; }
    // Whether a sentence begins at the next byte taken (sentence_start.h);
    // at first it does, as at the start of a text. A pass that takes pieces
    // of a text out of order is told so before each piece.
    void startsSentence(bool state) { m_sentenceStart = state; }

    // How often this pass met each word, by the word's number in the table
    // (nothing when it does not count).
    const WordCounts& counts() const { return m_counts; }

private:
    // The page is filled straight into the writer's buffer between these two.
    struct Room {
        char* at;
        char* end;
    };
    // A word found ahead of writing it, by its place in the block.
    struct WordSpot {
        size_t start;
        size_t length;
        WordKey key;
        WordTable::Place place;  // where its lookup begins
        int wordClass;
        uint32_t number;  // in the word table
    };
    // How many words are found, and their slots asked for, before they are written.
    static constexpr size_t kLookAhead = 64;

    // Goes through the set bits of a mask of a block, in order. The masks end
    // with set bits, so the walk needs no bound of its own.
    class BitWalk {
    public:
        BitWalk() : m_mask(nullptr), m_base(0), m_bits(0) {}
        BitWalk(const uint64_t* masks, size_t from)
            : m_mask(masks + (from >> 6)), m_base(from & ~size_t(63)),
              m_bits(*m_mask & (~uint64_t(0) << (from & 63))) {}
        size_t next() {
            while (!m_bits) {
                m_bits = *++m_mask;
                m_base += 64;
            }
            size_t at = m_base + lowestSetBit(m_bits);
            m_bits &= m_bits - 1;
            return at;
        }

    private:
        // The chunk being walked, and the place of its first bit: kept so,
        // rather than as the chunk's number, a place takes one add.
        const uint64_t* m_mask;
        size_t m_base;
        uint64_t m_bits;
    };


    void maskBlock(size_t size, size_t limit);
    size_t findWords(size_t limit);
    void lookUpFound(size_t found);
    void countFound(size_t found);
    void noteCapitals(size_t found);
    void noteCapitals(uint32_t number, unsigned char first, bool startsSentence);
    size_t writeFound(Room& out, size_t from, size_t found, size_t limit);
    Room copySlowly(Room out, const unsigned char* bytes, size_t length, size_t then);
    Room writeMarkedSlowly(Room out, const unsigned char* letters, size_t length, int wordClass);
    const unsigned char* continueCarried(Room& out, const unsigned char* p, const unsigned char* end);
    void finishCarriedWord(Room& out);
    void writeWord(Room& out, const unsigned char* letters, size_t length, const WordKey& key);
    void writeMarked(Room& out, const unsigned char* letters, size_t length, int wordClass);
    void writeSpaces(Room& out, size_t count);
    void writeLong(Room& out, const char* bytes, size_t length);
    void copy(Room& out, const unsigned char* bytes, size_t length);
    WordTable::Entry classify(const unsigned char* letters, size_t length, const WordKey& key);

    void need(Room& out, size_t n) {
        if (static_cast<size_t>(out.end - out.at) < n) {
            m_page->commit(out.at);
            out.at = m_page->room(n);
            out.end = m_page->roomEnd();
        }
    }

    PageBuffer* m_page;
    bool m_counting;
    const SortedStringList& m_level4;
    const SortedStringList& m_level6;
    ListedWordFilter m_maybeListed;  // of both lists
    ListedWordFilter m_maybeLevel4;
    ListedWordFilter m_maybeLevel6;
    WordTable& m_words;
    WordTable::Reader m_reader;  // each take() and finish() is a stretch of it
    WordTable::Snapshot m_arrays;  // of the stretch of a take()
    WordCounts m_counts;
    const unsigned char* m_block;  // the block being taken
    std::vector<uint64_t> m_boundaries;  // see maskBytes
    std::vector<uint64_t> m_attention;
    BitWalk m_bounds;     // word starts and ends, for findWords
    BitWalk m_attentionWalk;  // the bytes to escape, for writeFound
    size_t m_nextAttention;   // the next of those, not yet written
    WordSpot m_spots[kLookAhead + 1];  // and one that starts nowhere, after the last found
    // The found words that are not level-4 words, by their place in m_spots,
    // and then the place of the one that starts nowhere.
    size_t m_marked[kLookAhead + 1];
    std::string m_word;   // a word that the end of a block cut, in its own case
    bool m_wordStartsSentence;  // whether that word begins a sentence
    bool m_sentenceStart;  // whether a sentence begins at the block being taken
    std::string m_lower;  // a new word's lower-cased copy, for the lists
    size_t m_pendingSpaces;
};
