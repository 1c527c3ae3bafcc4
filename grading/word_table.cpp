#include "grading/word_table.h"

#include <cstring>

const uint64_t WordTable::kHeadMasks[17][2] = {
    {0, 0}, {0xFFull, 0}, {0xFFFFull, 0},
    {0xFFFFFFull, 0}, {0xFFFFFFFFull, 0}, {0xFFFFFFFFFFull, 0},
    {0xFFFFFFFFFFFFull, 0}, {0xFFFFFFFFFFFFFFull, 0}, {~0ull, 0},
    {~0ull, 0xFFull}, {~0ull, 0xFFFFull}, {~0ull, 0xFFFFFFull},
    {~0ull, 0xFFFFFFFFull}, {~0ull, 0xFFFFFFFFFFull}, {~0ull, 0xFFFFFFFFFFFFull},
    {~0ull, 0xFFFFFFFFFFFFFFull}, {~0ull, ~0ull}};

WordTable::WordTable() : m_slots(1024, Slot{{0, 0}, 0, 0}), m_offsets(1024, 0), m_shift(64 - 10), m_mask(1024 - 1), m_size(0) {}

void WordTable::add(const unsigned char* letters, size_t length, const WordKey& key, int wordClass) {
    if ((m_size + 1) * 4 > m_slots.size() * 3) grow();
    size_t mask = m_slots.size() - 1;
    size_t i = key.hash >> m_shift;
    while (m_slots[i].lengthAndClass != 0) i = (i + 1) & mask;
    Slot& slot = m_slots[i];
    slot.head[0] = key.head[0];
    slot.head[1] = key.head[1];
    slot.lengthAndClass = static_cast<uint64_t>(length) * 4 + static_cast<uint64_t>(wordClass);
    slot.count = 1;
    size_t offset = m_arena.size();
    m_offsets[i] = offset;
    // Lower case, then zeros up to whole eight bytes, so that compares can read
    // a stored word eight bytes at a time.
    size_t padded = (length + 7) & ~static_cast<size_t>(7);
    m_arena.resize(offset + padded, '\0');
    char* stored = m_arena.data() + offset;
    for (size_t k = 0; k < length; ++k) stored[k] = static_cast<char>(letters[k] | 0x20);
    ++m_size;
}

void WordTable::grow() {
    std::vector<Slot, LargePageAllocator<Slot>> old(m_slots.size() * 2, Slot{{0, 0}, 0, 0});
    std::vector<uint64_t> oldOffsets(old.size(), 0);
    old.swap(m_slots);
    oldOffsets.swap(m_offsets);
    --m_shift;
    m_mask = m_slots.size() - 1;
    size_t mask = m_mask;
    for (size_t k = 0; k < old.size(); ++k) {
        const Slot& slot = old[k];
        if (slot.lengthAndClass == 0) continue;
        const unsigned char* stored = reinterpret_cast<const unsigned char*>(m_arena.data() + oldOffsets[k]);
        size_t i = keyOf(stored, static_cast<size_t>(slot.lengthAndClass >> 2)).hash >> m_shift;
        while (m_slots[i].lengthAndClass != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
        m_offsets[i] = oldOffsets[k];
    }
}
