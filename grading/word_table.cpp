#include "grading/word_table.h"

#include <algorithm>
#include <cstring>

WordTable::WordTable() : m_slots(1024, Slot{0, 0, 0, -1}), m_size(0) {}

uint64_t WordTable::hashOf(const char* bytes, size_t length) {
    // FNV-1a, 64-bit: short words, one multiply a byte.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

size_t WordTable::findSlot(const char* bytes, size_t length, uint64_t hash) const {
    size_t mask = m_slots.size() - 1;
    size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & mask;
    for (;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.wordClass < 0) return i;
        if (slot.hash == hash && slot.length == length &&
            std::memcmp(m_arena.data() + slot.offset, bytes, length) == 0)
            return i;
    }
}

int WordTable::find(const char* bytes, size_t length, uint64_t hash) const {
    return m_slots[findSlot(bytes, length, hash)].wordClass;
}

void WordTable::add(const char* bytes, size_t length, uint64_t hash, int wordClass) {
    if ((m_size + 1) * 4 > m_slots.size() * 3) grow();
    size_t i = findSlot(bytes, length, hash);
    Slot& slot = m_slots[i];
    slot.hash = hash;
    slot.offset = m_arena.size();
    slot.length = static_cast<uint32_t>(length);
    slot.wordClass = wordClass;
    m_arena.insert(m_arena.end(), bytes, bytes + length);
    ++m_size;
}

void WordTable::grow() {
    std::vector<Slot> old(m_slots.size() * 2, Slot{0, 0, 0, -1});
    old.swap(m_slots);
    size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.wordClass < 0) continue;
        size_t i = static_cast<size_t>(slot.hash ^ (slot.hash >> 29)) & mask;
        while (m_slots[i].wordClass >= 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

std::vector<WordView> WordTable::sortedWords(int wordClass) const {
    std::vector<WordView> words;
    for (const Slot& slot : m_slots)
        if (slot.wordClass == wordClass) words.push_back({m_arena.data() + slot.offset, slot.length});
    std::sort(words.begin(), words.end(), [](const WordView& a, const WordView& b) {
        int order = std::memcmp(a.bytes, b.bytes, std::min(a.length, b.length));
        return order != 0 ? order < 0 : a.length < b.length;
    });
    return words;
}
