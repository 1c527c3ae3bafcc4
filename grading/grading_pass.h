// GradingPass: the work of gradeText between opening and closing the files.
// It takes the text block by block, writes the page as it goes and gathers the
// distinct words with their classes for the found-word files.
#pragma once

#include <cstddef>
#include <string>

#include "grading/word_table.h"
#include "text/string_list.h"
#include "text/text_file.h"

enum WordClass { kLevel4 = 0, kLevel6 = 1, kOther = 2 };

class GradingPass {
public:
    GradingPass(TextWriter& page, const SortedStringList& level4, const SortedStringList& level6);
    GradingPass(const GradingPass&) = delete;
    GradingPass& operator=(const GradingPass&) = delete;

    // The next bytes of the text. A word or a run of spaces may go on in the
    // next block. As TextReader::nextBlock gives them, the bytes must be
    // followed by TextReader::kBlockPadding bytes 0.
    void take(const unsigned char* data, size_t size);
    // The end of the input is no byte of the text: it only finishes what is open.
    void finish();

    const WordTable& words() const { return m_words; }

private:
    // The page is filled straight into the writer's buffer between these two.
    struct Room {
        char* at;
        char* end;
    };

    // A word found ahead of writing it.
    struct WordSpot {
        const unsigned char* letters;
        size_t length;
        WordKey key;
    };
    // How many words are found, and their slots asked for, before they are written.
    static const size_t kLookAhead = 64;

    const unsigned char* continueCarried(Room& out, const unsigned char* p, const unsigned char* end);
    void finishCarriedWord(Room& out);
    size_t findWords(const unsigned char*& scan, const unsigned char* end, bool& cut);
    void putShortGap(Room& out, const unsigned char* p, const unsigned char* to);
    void putShortWord(Room& out, const unsigned char* letters, size_t length, int wordClass);
    void writeGap(Room& out, const unsigned char* p, const unsigned char* to, bool spacesMayGoOn);
    void writeWord(Room& out, const unsigned char* letters, size_t length, const WordKey& key);
    void writeSpaces(Room& out, size_t count);
    void writeLong(Room& out, const char* bytes, size_t length);
    int classify(const unsigned char* letters, size_t length, const WordKey& key);

    void need(Room& out, size_t n) {
        if (static_cast<size_t>(out.end - out.at) < n) {
            m_page.commit(out.at);
            out.at = m_page.room(n);
            out.end = m_page.roomEnd();
        }
    }

    TextWriter& m_page;
    const SortedStringList& m_level4;
    const SortedStringList& m_level6;
    WordTable m_words;
    WordSpot m_spots[kLookAhead];
    std::string m_word;   // a word that the end of a block cut, in its own case
    std::string m_lower;  // a new word's lower-cased copy, for the lists
    size_t m_pendingSpaces;
};
