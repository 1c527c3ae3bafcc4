/*
 * Construction sizes the table once for all the entries, then inserts them, and it never grows
 * afterwards. A query hands the word to tryBaseForms, which calls back through inSet to holds for
 * the candidate forms until one is found. Insertion and lookup must start at the same hash bits
 * and step alike, or stored entries would be missed.
 */
#include "grading/listed_word_filter.h"

#include <algorithm>
#include <cstring>

#include "grading/listed_word.h"

ListedWordFilter::ListedWordFilter(const SortedStringList& list) : m_mask(0) {
    makeRoom(list.count);
    insertAll(list);
}

ListedWordFilter::ListedWordFilter(const SortedStringList& first, const SortedStringList& second)
    : m_mask(0) {
    makeRoom(static_cast<size_t>(first.count) + second.count);
    insertAll(first);
    insertAll(second);
}

void ListedWordFilter::makeRoom(size_t entries) {
    // Nine entries need 18 slots, so 16 doubles to 32 and the mask is 31; the free slots are what
    // ends a probe in holds.
    size_t slots = 16;
    while (slots < 2 * entries) slots *= 2;
    m_slots.assign(slots, Entry{nullptr, 0});
    m_mask = slots - 1;
}

void ListedWordFilter::insertAll(const SortedStringList& list) {
    for (uint32_t i = 0; i < list.count; ++i) {
        const char* entry = list.at(i)->text();
        // A null text marks a free slot, so it must go in as the empty text.
        insert(entry ? entry : "");
    }
}

bool ListedWordFilter::mayHold(const char* word) const {
    return tryBaseForms(word, inSet, const_cast<ListedWordFilter*>(this));
}

// A null candidate is the empty text, as for findWord.
bool ListedWordFilter::inSet(const char* candidate, void* filter) {
    return static_cast<const ListedWordFilter*>(filter)->holds(candidate ? candidate : "");
}

bool ListedWordFilter::holds(const char* text) const {
    uint64_t hash = hashOf(text);
    // The shift binds before the mask, and a probe past the last slot wraps to slot 0.
    for (size_t i = hash >> 40 & m_mask;; i = (i + 1) & m_mask) {
        const Entry& entry = m_slots[i];
        if (!entry.text) return false;
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0) return true;
    }
}

void ListedWordFilter::insert(const char* text) {
    if (holds(text)) return;  // a word may be listed twice
    m_longestEntry = std::max(m_longestEntry, std::strlen(text));
    uint64_t hash = hashOf(text);
    size_t i = hash >> 40 & m_mask;
    while (m_slots[i].text) i = (i + 1) & m_mask;
    m_slots[i] = Entry{text, hash};
}

// FNV-1a, then multiplied so that the bits the slot is taken from are mixed.
uint64_t ListedWordFilter::hashOf(const char* text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        hash = (hash ^ *p) * 0x100000001b3ull;
    return hash * 0x9E3779B97F4A7C15ull;
}
