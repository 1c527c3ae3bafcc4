// EvidenceTable: the distinct words of a reading with what was seen of each.
// Lean on purpose, since a text may hold a million distinct words: the words
// and their written forms lie in arenas, an entry is a fixed record, and the
// lookup is open addressing over a slot that holds the entry's number and a
// part of its word's hash, so that a miss seldom reads an entry.
//
// The table is kept in kShards parts by the words' hash: a part of one table
// is added to the same part of another (a thread's words to the text's) on its
// own, under a lock of that part alone, and the parts are graded and sorted
// side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "report/reading/line_reading.h"
#include "text/builtins.h"

struct WordEvidence {
    uint64_t uses[kUseNoEvidence + 1] = {};  // by Writing
    // The forms it was written in with capitals, of each kind the first in
    // byte order, so that the same text gives the same form however it is
    // cut; in the arena of the table that holds the evidence.
    std::string_view capitalised;  // Mary, McDonald
    std::string_view capitals;     // GNU, DVDs
    bool abbreviation = false;

    uint64_t count() const {
        uint64_t all = 0;
        for (uint64_t use : uses) all += use;
        return all;
    }
};

class EvidenceTable {
public:
    static constexpr size_t kShards = 64;

    // Bytes that never move while the table lives, in blocks.
    class Arena {
    public:
        // A copy of `bytes` followed by a zero byte.
        std::string_view keep(std::string_view bytes);
        // All given up; `release` frees the memory too, else its first block
        // is used again.
        void clear(bool release);

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        char* m_at = nullptr;
        char* m_end = nullptr;
    };

    struct Entry {
        uint64_t head[2];       // the word's first 16 bytes, zero padded: most words whole
        std::string_view word;  // in the shard's arena, followed by a zero byte
        WordEvidence evidence;
    };

    class Shard {
    public:
        // One use of `word` (lower case), written `written`.
        void add(std::string_view word, uint64_t hash, std::string_view written, bool abbreviation, Writing writing);
        // What another table's shard has of its words.
        void add(const Shard& other);
        const Entry* find(std::string_view word, uint64_t hash) const;
        const std::vector<Entry>& entries() const { return m_entries; }
        // Asks for the slot of a word ahead of time.
        void prefetch(uint64_t hash) const {
            if (!m_slots.empty()) prefetchForReading(&m_slots[static_cast<size_t>(hash) & (m_slots.size() - 1)]);
        }
        // Asks for the entry that the word's slot names, once the slot is at hand.
        void prefetchEntry(uint64_t hash) const {
            if (m_slots.empty()) return;
            uint64_t slot = m_slots[static_cast<size_t>(hash) & (m_slots.size() - 1)];
            if (slot && static_cast<uint32_t>(slot) <= m_entries.size())
                prefetchForReading(&m_entries[static_cast<uint32_t>(slot) - 1]);
        }
        // Empty; `release` frees the memory too, else the shard is ready to fill again as large.
        void clear(bool release);

    private:
        Entry& entryOf(std::string_view word, uint64_t hash);
        void keepFirst(std::string_view& kept, std::string_view form);
        void grow();

        std::vector<Entry> m_entries;
        std::vector<uint64_t> m_slots;  // the hash's top half << 32 | the entry's number + 1; 0: free
        Arena m_arena;
    };

    static uint64_t hashOf(std::string_view word);
    static size_t shardOf(uint64_t hash) { return static_cast<size_t>(hash >> 58); }

    void add(std::string_view word, uint64_t hash, std::string_view written, bool abbreviation, Writing writing) {
        m_shards[shardOf(hash)].add(word, hash, written, abbreviation, writing);
    }
    void add(std::string_view word, std::string_view written, bool abbreviation, Writing writing) {
        add(word, hashOf(word), written, abbreviation, writing);
    }
    void prefetch(uint64_t hash) const { m_shards[shardOf(hash)].prefetch(hash); }
    void prefetchEntry(uint64_t hash) const { m_shards[shardOf(hash)].prefetchEntry(hash); }
    // The evidence of a word, or null when the table does not hold it.
    const WordEvidence* find(std::string_view word) const;

    Shard& shard(size_t k) { return m_shards[k]; }
    const Shard& shard(size_t k) const { return m_shards[k]; }
    size_t size() const;
    bool empty() const { return size() == 0; }
    void clear(bool release = true);

    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const Shard& shard : m_shards)
            for (const Entry& entry : shard.entries()) visit(entry.word, entry.evidence);
    }

private:
    Shard m_shards[kShards];
};
