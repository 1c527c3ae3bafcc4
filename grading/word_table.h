// WordTable: the distinct words of one grading run with the class each was
// given, so that every distinct word is graded once. Memory grows with the
// distinct words only.
//
// The table is asked with a word as it stands in the text, in any case: words
// are runs of ASCII letters, and for a letter setting bit 0x20 is exactly the
// ASCII lower-casing, so the table folds case while it hashes and compares and
// no lower-cased copy is made for a word it already knows. It reads words eight
// bytes at a time: at least kWordPadding readable bytes must follow every word
// it is given (the reader's blocks are padded so).
//
// Open addressing, one 32-byte slot a word that holds its first 16 letters
// (all of almost every word) and the word's count, so that a lookup reads and
// counts in one slot and, for a long word only, reads the rest of it from the
// arena. The pass asks for the slot of a
// word ahead of time (prefetch) while it scans on, so that with many distinct
// words the misses in memory overlap instead of coming one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grading/large_page_allocator.h"
#include "grading/letter_bytes.h"

// The classes a word is graded into, as the table stores them.
enum WordClass { kLevel4 = 0, kLevel6 = 1, kOther = 2 };

struct WordView {
    const char* bytes;
    size_t length;
    uint64_t count;  // how often the word stood in the text, in any case
};

// A word's first 16 letters, lower-cased and zero padded, and its hash.
struct WordKey {
    uint64_t head[2];
    uint64_t hash;
};

class WordTable {
    struct Slot;

public:
    static const size_t kWordPadding = 8;

    WordTable();

    // The key of a word of `length` letters, 1 to 16, from the two loads that
    // begin it (what follows the word in them does not count).
    static WordKey keyOfHead(uint64_t first, uint64_t second, size_t length) {
        using namespace letter_bytes;
        WordKey key;
        key.head[0] = (first | kFold) & kHeadMasks[length][0];  // by table: no branch on the length
        key.head[1] = (second | kFold) & kHeadMasks[length][1];
        key.hash = mix(key.head[0] * kMultiplier, key.head[1]);
        return key;
    }

    // The key of any word: `letters` holds 1 or more ASCII letters.
    static WordKey keyOf(const unsigned char* letters, size_t length) {
        using namespace letter_bytes;
        WordKey key = keyOfHead(load64(letters), length > 8 ? load64(letters + 8) : 0,
                                length < 16 ? length : 16);
        for (size_t at = 16; at < length; at += 8) {
            uint64_t chunk = (load64(letters + at) | kFold) & (length - at >= 8 ? ~0ull : lowBytes(length - at));
            key.hash = mix(key.hash, chunk);
        }
        return key;
    }

    // What a run of lookups needs, taken once while no word is added: held
    // in a local, it stays in registers, where the table's own members would
    // be read again after every store the caller makes.
    class Probe {
    public:
        // Asks for the word's slot ahead of time.
        void prefetch(const WordKey& key) const {
#if defined(__GNUC__)
            __builtin_prefetch(&m_slots[key.hash >> m_shift]);
#else
            (void)key;
#endif
        }

        // The class stored for the word (in any case), or -1 when it is not there.
        int find(const unsigned char* letters, size_t length, const WordKey& key) const {
            const Slot* slot = locate(letters, length, key);
            return slot ? static_cast<int>(slot->lengthAndClass & 3) : -1;
        }

        // As find(), and a word found is counted once more.
        int findAndCount(const unsigned char* letters, size_t length, const WordKey& key) const {
            Slot* slot = locate(letters, length, key);
            if (!slot) return -1;
            ++slot->count;
            return static_cast<int>(slot->lengthAndClass & 3);
        }

    private:
        friend class WordTable;
        Slot* locate(const unsigned char* letters, size_t length, const WordKey& key) const {
            for (size_t i = key.hash >> m_shift;; i = (i + 1) & m_mask) {
                Slot& slot = m_slots[i];
                if (slot.head[0] == key.head[0] && slot.head[1] == key.head[1] &&
                    (slot.lengthAndClass >> 2) == length &&
                    (length <= 16 || sameTail(m_arena + m_offsets[i], letters, length)))
                    return &slot;
                if (slot.lengthAndClass == 0) return nullptr;
            }
        }

        Slot* m_slots;
        unsigned m_shift;
        size_t m_mask;
        const uint64_t* m_offsets;
        const char* m_arena;
    };

    // Valid until the next add().
    Probe probe() {
        Probe p;
        p.m_slots = m_slots.data();
        p.m_offsets = m_offsets.data();
        p.m_shift = m_shift;
        p.m_mask = m_mask;
        p.m_arena = m_arena.data();
        return p;
    }

    void prefetch(const WordKey& key) { probe().prefetch(key); }
    int find(const unsigned char* letters, size_t length, const WordKey& key) {
        return probe().find(letters, length, key);
    }
    int findAndCount(const unsigned char* letters, size_t length, const WordKey& key) {
        return probe().findAndCount(letters, length, key);
    }

    // Adds a word that find() did not know, stored in lower case and counted
    // once; wordClass is 0 to 2.
    void add(const unsigned char* letters, size_t length, const WordKey& key, int wordClass);

    size_t size() const { return m_size; }

    // Calls visit(head, word, wordClass) for every word, in no order: `head`
    // its first 16 letters as in WordKey::head, `word` the whole word in lower
    // case with its count. The views stay valid until the next add().
    template <class Visit>
    void forEachWord(Visit&& visit) const {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            const Slot& slot = m_slots[i];
            if (slot.lengthAndClass != 0)
                visit(slot.head,
                      WordView{m_arena.data() + m_offsets[i], static_cast<size_t>(slot.lengthAndClass >> 2), slot.count},
                      static_cast<int>(slot.lengthAndClass & 3));
        }
    }

private:
    // A word's place in the arena is kept beside the slots, in m_offsets: only
    // a word of more than 16 letters needs it to be looked up.
    struct alignas(32) Slot {
        uint64_t head[2];         // as WordKey::head; 0 in a free slot, as no word starts with 0
        uint64_t lengthAndClass;  // length * 4 + class; 0: the slot is free
        uint64_t count;           // the word's occurrences so far
    };

    // For each length 0 to 16, the bytes of the two head loads that belong to the word.
    static const uint64_t kHeadMasks[17][2];

    // Fibonacci hashing: the slot is given by the hash's top bits. A word of up
    // to eight letters hashes by one multiply.
    static const uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    static uint64_t mix(uint64_t hash, uint64_t chunk) {
        return (hash ^ (hash >> 29) ^ chunk) * kMultiplier;
    }

    // Stored words are lower case and padded with zeros to whole eight bytes.
    static bool sameTail(const char* stored, const unsigned char* letters, size_t length) {
        using namespace letter_bytes;
        for (size_t at = 16; at < length; at += 8) {
            uint64_t diff = (load64(letters + at) | kFold) ^ load64(stored + at);
            if (length - at < 8) return (diff & lowBytes(length - at)) == 0;
            if (diff) return false;
        }
        return true;
    }

    void grow();

    std::vector<Slot, LargePageAllocator<Slot>> m_slots;  // a power of two of them
    std::vector<uint64_t> m_offsets;  // of each slot's whole word in m_arena
    unsigned m_shift;           // 64 - log2 of their number
    size_t m_mask;              // their number - 1
    std::vector<char> m_arena;
    size_t m_size;
};
