// WordTable: the distinct words of one grading run with the class each was
// given, so that every distinct word is graded once, whichever thread meets
// it first. Memory grows with the distinct words only.
//
// The table is asked with a word as it stands in the text, in any case: words
// are runs of ASCII letters, and for a letter setting bit 0x20 is exactly the
// ASCII lower-casing, so the table folds case while it hashes and compares and
// no lower-cased copy is made for a word it already knows. It reads words eight
// bytes at a time: at least kWordPadding readable bytes must follow every word
// it is given (the reader's blocks are padded so).
//
// The helpers that grade the pieces of one text share one table. Looking a
// word up takes no lock: a word's slot is filled before its entry is stored
// (release), and a lookup reads the entry first (acquire), so a slot is either
// seen whole or seen free. Adding takes the lock of one shard of the table;
// a shard grows by filling a new slot array and then publishing it. A thread
// that looks words up while others add holds a Reader and does its lookups in
// stretches (a block of text each); an array a shard left is given back once
// every reader has ended the stretch it was in, so that the slots left behind
// do not double the slots' memory. The table keeps no counts:
// a word's entry holds a number of its own (the words of each shard are
// numbered from 0 up, and the shard's own number is folded in, so that no
// counter is shared by all the shards), by which each pass counts the words
// it meets in a WordCounts of its own, so that the most frequent words are
// not written by every thread at once.
//
// Open addressing, one 32-byte slot a word that holds its first 16 letters
// (all of almost every word) and its entry, so that a lookup reads one slot
// and, for a long word only, reads the rest of it from the shard's arena. The
// pass asks for the slot of a word ahead of time (prefetch) while it scans on,
// so that with many distinct words the misses in memory overlap instead of
// coming one after another.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "os/large_page_allocator.h"
#include "grading/letter_bytes.h"
#include "grading/word_view.h"
#include "os/threads.h"
#include "text/builtins.h"

#if LEXORIN_HAS_THREADS
#include <mutex>
#endif

// A word's first 16 letters, lower-cased and zero padded, and its hash.
struct WordKey {
    uint64_t head[2];
    uint64_t hash;
};

class WordTable {
    struct Slot;

public:
    static constexpr size_t kWordPadding = 8;

    // What the table holds of a word: its class and its number, never 0 for
    // a word that is there (find() gives 0 for one that is not).
    typedef uint64_t Entry;
    static int classOf(Entry entry) { return static_cast<int>(entry & 3); }
    static uint32_t numberOf(Entry entry) { return static_cast<uint32_t>(entry >> 32); }

    WordTable();
    ~WordTable();
    WordTable(const WordTable&) = delete;
    WordTable& operator=(const WordTable&) = delete;

    // The key of a word of `length` letters, 1 to 16, from the two loads that
    // begin it (what follows the word in them does not count).
    static WordKey keyOfHead(uint64_t first, uint64_t second, size_t length) {
        using namespace letter_bytes;
        WordKey key;
        key.head[0] = (first | kFold) & kHeadMasks[length][0];  // by table: no branch on the length
        key.head[1] = (second | kFold) & kHeadMasks[length][1];
        key.hash = mixHead(key.head[0], key.head[1]);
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

    // Where a lookup of the word begins. A place stays safe to look in until
    // the stretch it was taken in ends (see Reader; without other threads
    // adding, while the thread adds nothing meanwhile), and a word found
    // there is found rightly; only a word added after the place was taken may
    // be missed there.
    struct Place {
        const void* array;
        size_t index;
    };
    Place placeOf(const WordKey& key) const {
        const SlotArray* array = m_shards[shardOf(key)].current.load(std::memory_order_acquire);
        return Place{array, static_cast<size_t>(key.hash >> array->shift)};
    }

    // The table is kept in kShards parts; forEachWord goes through one.
    static constexpr size_t kShards = 64;

    // The shards' slot arrays as they stood when it was taken, for the
    // lookups of one stretch: a place taken from it needs one load fewer
    // than one taken from the table, where each shard's array is reached
    // through its pointer. A place taken from it is as safe and as right as
    // one taken from the table at that moment (a word added to a shard that
    // grew since may be missed there); it is taken within the stretch.
    class Snapshot {
    private:
        friend class WordTable;
        struct Array {
            const Slot* slots;
            size_t mask;
            unsigned shift;
        };
        Array m_arrays[kShards];
    };
    void takeSnapshot(Snapshot& snapshot) const {
        for (size_t k = 0; k < kShards; ++k) takeShard(snapshot, k);
    }
    // The shard of this key as it stands now, after a word was added to it.
    void refreshSnapshot(Snapshot& snapshot, const WordKey& key) const { takeShard(snapshot, shardOf(key)); }
    static Place placeOf(const Snapshot& snapshot, const WordKey& key) {
        const Snapshot::Array& array = snapshot.m_arrays[shardOf(key)];
        return Place{&array, static_cast<size_t>(key.hash >> array.shift)};
    }
    static void prefetch(const Snapshot&, const Place& place) {
        prefetchForReading(&static_cast<const Snapshot::Array*>(place.array)->slots[place.index]);
    }
    static Entry findAt(const Snapshot&, const Place& place, const unsigned char* letters, size_t length,
                        const WordKey& key) {
        const Snapshot::Array& array = *static_cast<const Snapshot::Array*>(place.array);
        return locate(array.slots, array.mask, place.index, letters, length, key);
    }

    // Asks for the word's slot ahead of time.
    static void prefetch(const Place& place) {
        prefetchForReading(&static_cast<const SlotArray*>(place.array)->slots[place.index]);
    }

    // The word's entry (in any case), or 0 when it is not there. Safe while
    // other threads add words, within a stretch of a Reader.
    Entry find(const unsigned char* letters, size_t length, const WordKey& key) const {
        return findAt(placeOf(key), letters, length, key);
    }
    // As find(), from a place taken before.
    static Entry findAt(const Place& place, const unsigned char* letters, size_t length, const WordKey& key) {
        const SlotArray& array = *static_cast<const SlotArray*>(place.array);
        return locate(array.slots, array.mask, place.index, letters, length, key);
    }

    // Adds a word that find() did not know, stored in lower case; wordClass
    // is 0 to 2. When another thread has added it meanwhile, the table keeps
    // that one and gives its entry (of the same class: a word's class
    // follows from the word).
    Entry add(const unsigned char* letters, size_t length, const WordKey& key, int wordClass);

    // How many words were added, and a bound of their numbers; only while
    // no word is added.
    size_t size() const;
    size_t numberBound() const;

    // A thread that looks words up while other threads may add them: each
    // lookup, and each use of a place, falls within a stretch, from enter()
    // to leave(). A slot array that a shard left is given back once every
    // reader has left the stretch it was in when the shard grew, so a reader
    // must not stay in one for long. One thread at a time uses a reader.
    class Reader {
    public:
        explicit Reader(WordTable& table);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        void enter();
        void leave();

    private:
        friend class WordTable;
        WordTable& m_table;
        // The table's epoch when the stretch began, or kOutside.
        alignas(64) std::atomic<uint64_t> m_since{kOutside};
    };
    // A stretch for a block's lookups.
    class Stretch {
    public:
        explicit Stretch(Reader& reader) : m_reader(reader) { m_reader.enter(); }
        ~Stretch() { m_reader.leave(); }
        Stretch(const Stretch&) = delete;
        Stretch& operator=(const Stretch&) = delete;

    private:
        Reader& m_reader;
    };


    // Calls visit(head, bytes, length, entry) for every word of one shard,
    // in no order: `head` its first 16 letters as in WordKey::head, `bytes`
    // the whole word in lower case, valid while the table lives. Only while
    // no word is added.
    template <class Visit>
    void forEachWord(size_t shard, Visit&& visit) const {
        const SlotArray& array = *m_shards[shard].current.load(std::memory_order_acquire);
        for (size_t i = 0; i <= array.mask; ++i) {
            const Slot& slot = array.slots[i];
            Entry entry = loadEntry(slot);
            if (entry) visit(slot.head, slot.word, storedLength(slot.word), entry);
        }
    }

private:
    struct alignas(32) Slot {
        uint64_t head[2];   // as WordKey::head
        Entry entry;        // number << 32 | short length << 2 | class; 0: the slot is free
        const char* word;   // the whole word in the shard's arena, after its length
    };
    struct SlotArray {
        Slot* slots;     // a power of two of them, in m_slotMemory
        unsigned shift;  // 64 - log2 of their number
        size_t mask;     // their number - 1
    };
#if LEXORIN_HAS_THREADS
    typedef std::mutex Lock;
#else
    struct Lock {
        void lock() {}
        void unlock() {}
    };
#endif
    // Where the shards' slot arrays lie: carved from blocks of 2 MiB (an
    // array as large has a block of its own). Once the table is large the
    // blocks are backed by huge pages where Linux gives them, so that with a
    // million words, spread over the shards' arrays, a lookup does not first
    // miss the TLB. The first blocks are ordinary pages: a huge page is
    // cleared whole on first touch, which takes milliseconds on some
    // machines, and a table of some thousand words gains nothing by it.
    // Blocks are freed with the table only.
    class SlotMemory {
    public:
        SlotMemory() = default;
        SlotMemory(const SlotMemory&) = delete;
        SlotMemory& operator=(const SlotMemory&) = delete;
        ~SlotMemory();
        // `count` free slots; safe on several threads at once.
        Slot* take(size_t count);
        // Slots taken before that nothing reads any more: their memory goes
        // back to the system where it can (on Linux), the addresses stay.
        void giveBack(Slot* slots, size_t count);

    private:
        struct Block {
            Slot* slots;
            size_t count;
            bool huge;  // from LargePageAllocator, else from operator new
        };
        Lock m_lock;
        std::vector<Block> m_blocks;
        Slot* m_at = nullptr;
        Slot* m_end = nullptr;
    };
    // Where lookups read, on a cache line of its own; what adding changes,
    // on the next.
    struct alignas(64) Shard {
        std::atomic<const SlotArray*> current{nullptr};
        alignas(64) Lock lock;
        size_t size = 0;
        size_t most = 0;  // words before it grows
        std::vector<std::unique_ptr<SlotArray>> arrays;  // the current one last
        std::vector<std::unique_ptr<char[]>> arena;      // blocks that never move
        char* arenaAt = nullptr;
        char* arenaEnd = nullptr;
    };

    // The length kept in an entry, beside the class: a longer word's length
    // is read from the arena, where each word follows its length.
    static constexpr uint64_t kLongest = (uint64_t(1) << 30) - 1;
    static uint64_t shortLength(size_t length) { return length < kLongest ? length : kLongest; }
    static size_t storedLength(const char* word) {
        uint64_t length;
        std::memcpy(&length, word - 8, 8);
        return static_cast<size_t>(length);
    }

    static Entry loadEntry(const Slot& slot) { return loadAcquire(slot.entry); }
    static void storeEntry(Slot& slot, Entry entry) { storeRelease(slot.entry, entry); }

    static size_t shardOf(const WordKey& key) { return (key.hash >> 26) & (kShards - 1); }
    void takeShard(Snapshot& snapshot, size_t shard) const {
        const SlotArray& array = *m_shards[shard].current.load(std::memory_order_acquire);
        snapshot.m_arrays[shard] = Snapshot::Array{array.slots, array.mask, array.shift};
    }

    static Entry locate(const Slot* slots, size_t mask, size_t from, const unsigned char* letters, size_t length,
                        const WordKey& key) {
        if (length <= 16) return locateShort(slots, mask, from, length, key);
        uint64_t lengthBits = shortLength(length) << 2;
        for (size_t i = from;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            Entry entry = loadEntry(slot);
            if (!entry) return 0;
            if (slot.head[0] == key.head[0] && slot.head[1] == key.head[1] &&
                (entry & 0xFFFFFFFCull) == lengthBits && sameTail(slot.word, letters, length) &&
                (length < kLongest || storedLength(slot.word) == length))
                return entry;
        }
    }
    // Almost every word: the head is the whole word, and the slot and the
    // length are told apart at once, with one branch.
    static Entry locateShort(const Slot* slots, size_t mask, size_t from, size_t length, const WordKey& key) {
        uint64_t lengthBits = uint64_t(length) << 2;
        for (size_t i = from;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            Entry entry = loadEntry(slot);
            if (!entry) return 0;
            uint64_t differ = (slot.head[0] ^ key.head[0]) | (slot.head[1] ^ key.head[1]) |
                              ((entry & 0xFFFFFFFCull) ^ lengthBits);
            if (!differ) return entry;
        }
    }

    // For each length 0 to 16, the bytes of the two head loads that belong to the word.
    static const uint64_t kHeadMasks[17][2];

    // Fibonacci hashing: the slot is given by the hash's top bits. A word of up
    // to eight letters hashes by one multiply.
    static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    static uint64_t mixHead(uint64_t first, uint64_t second) { return mix(first * kMultiplier, second); }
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

    static void put(SlotArray& array, const Slot& slot, uint64_t hash);
    void grow(Shard& shard);
    size_t mostWords(const Shard& shard, size_t slots) const;
    const char* store(Shard& shard, const unsigned char* letters, size_t length);

    SlotArray* newArray(size_t count);
    void retire(const SlotArray* array);
    void giveBackRetired();

    static constexpr uint64_t kOutside = ~uint64_t(0);

    SlotMemory m_slotMemory;  // before the shards, which point into it
    Shard m_shards[kShards];

    // The arrays the shards left, each with the epoch after it was left: a
    // reader that entered at that epoch or later cannot be reading it.
    struct Retired {
        const SlotArray* array;
        uint64_t epoch;
    };
    std::atomic<uint64_t> m_epoch{1};
    std::atomic<size_t> m_retiredCount{0};
    Lock m_readersLock;  // for the two below
    std::vector<Reader*> m_readers;
    std::vector<Retired> m_retired;
};

// How often one pass met each word of a table, by the word's number: 32 bits
// a word, so that the counts of a text with a million distinct words stay
// small, and a count that would go past them goes on in a map beside.
class WordCounts {
public:
    // Room to count the word of this number, and of all below it.
    void makeRoom(uint32_t number) {
        if (number < m_low.size()) return;
        size_t size = number + size_t(1);
        m_low.resize(size + size / 4 + 1024, 0);  // by a quarter: the numbers grow by ones
    }
    // After makeRoom(number).
    uint32_t* low() { return m_low.data(); }
    void wrapped(uint32_t number) { ++m_wraps[number]; }
    void add(uint32_t number) {
        makeRoom(number);
        if (++m_low[number] == 0) wrapped(number);
    }

    uint64_t of(uint32_t number) const {
        if (number >= m_low.size()) return 0;
        uint64_t count = m_low[number];
        if (!m_wraps.empty()) {
            auto wraps = m_wraps.find(number);
            if (wraps != m_wraps.end()) count += wraps->second << 32;
        }
        return count;
    }
    size_t size() const { return m_low.size(); }

    // How the word of this number was written (WordCapitals), where the
    // pass took note of it.
    void makeCapitalsRoom(uint32_t number) {
        if (number >= m_capitals.size()) m_capitals.resize(number + size_t(number / 4) + 1024, 0);
    }
    // After makeCapitalsRoom(number).
    uint8_t* capitals() { return m_capitals.data(); }
    void markCapitals(uint32_t number, uint8_t capitals) {
        makeCapitalsRoom(number);
        m_capitals[number] |= capitals;
    }
    uint8_t capitalsOf(uint32_t number) const { return number < m_capitals.size() ? m_capitals[number] : 0; }
    bool hasCapitals() const { return !m_capitals.empty(); }

private:
    std::vector<uint32_t> m_low;
    std::vector<uint8_t> m_capitals;
    std::unordered_map<uint32_t, uint64_t> m_wraps;  // how often each count went past 32 bits
};
