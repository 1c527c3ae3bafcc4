// WordTable: the distinct lower-cased words of one grading run with the class
// each was given, so that every distinct word is graded once. Open addressing
// over one arena of word bytes; memory grows with the distinct words only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct WordView {
    const char* bytes;
    size_t length;
};

class WordTable {
public:
    WordTable();

    static uint64_t hashOf(const char* bytes, size_t length);

    // The class stored for the word, or -1 when it is not in the table.
    int find(const char* bytes, size_t length, uint64_t hash) const;
    // Adds a word that find() did not know.
    void add(const char* bytes, size_t length, uint64_t hash, int wordClass);

    size_t size() const { return m_size; }
    // The words of one class in ascending byte order (a word before every
    // longer word it begins). The views stay valid until the next add().
    std::vector<WordView> sortedWords(int wordClass) const;

private:
    struct Slot {
        uint64_t hash;
        size_t offset;      // into m_arena
        uint32_t length;
        int32_t wordClass;  // -1: the slot is free
    };

    void grow();
    size_t findSlot(const char* bytes, size_t length, uint64_t hash) const;

    std::vector<Slot> m_slots;
    std::vector<char> m_arena;
    size_t m_size;
};
