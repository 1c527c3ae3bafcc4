#include "grading/word_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "os/memory.h"
#include "text/builtins.h"

const uint64_t WordTable::kHeadMasks[17][2] = {
    {0, 0}, {0xFFull, 0}, {0xFFFFull, 0},
    {0xFFFFFFull, 0}, {0xFFFFFFFFull, 0}, {0xFFFFFFFFFFull, 0},
    {0xFFFFFFFFFFFFull, 0}, {0xFFFFFFFFFFFFFFull, 0}, {~0ull, 0},
    {~0ull, 0xFFull}, {~0ull, 0xFFFFull}, {~0ull, 0xFFFFFFull},
    {~0ull, 0xFFFFFFFFull}, {~0ull, 0xFFFFFFFFFFull}, {~0ull, 0xFFFFFFFFFFFFull},
    {~0ull, 0xFFFFFFFFFFFFFFull}, {~0ull, ~0ull}};

namespace {

// A shard starts small: a text of a few thousand distinct words fills only
// some kilobytes of slots over all the shards.
const size_t kFirstSlots = 64;
// Up to this many slots a shard is kept a quarter to three eighths full.
const size_t kSparseSlots = 1024;
// The arena of a shard grows in blocks of this size, or one block for a
// word too long for it.
const size_t kArenaBlock = 64 << 10;

template <class Lock>
class Holding {
public:
    explicit Holding(Lock& lock) : m_lock(lock) { m_lock.lock(); }
    ~Holding() { m_lock.unlock(); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    Lock& m_lock;
};

}  // namespace

WordTable::SlotMemory::~SlotMemory() {
    for (const Block& block : m_blocks) {
        LEXORIN_UNPOISON(block.slots, block.count * sizeof(Slot));
        if (block.huge)
            LargePageAllocator<Slot>().deallocate(block.slots, block.count);
        else
            ::operator delete(block.slots, std::align_val_t(alignof(Slot)));
    }
}

WordTable::Slot* WordTable::SlotMemory::take(size_t count) {
    // The first block is small: most texts have a few thousand distinct
    // words, and the many-texts run has a table for each text at once.
    const size_t kFirstBlock = (256 << 10) / sizeof(Slot);
    const size_t kBlock = (2 << 20) / sizeof(Slot);
    // Blocks in ordinary pages before the huge ones, 8.25 MiB: the slots of
    // up to some 60,000 words with the arrays the shards grew out of, small
    // shards being kept sparse (100 MiB of prose has 25,000 words).
    const size_t kOrdinaryBlocks = 5;
    Slot* at;
    {
        Holding<Lock> guard(m_lock);
        if (count >= kBlock || static_cast<size_t>(m_end - m_at) < count) {
            size_t size = count >= kBlock ? count : m_blocks.empty() && count <= kFirstBlock ? kFirstBlock : kBlock;
            bool huge = m_blocks.size() >= kOrdinaryBlocks;
            Slot* block = huge ? LargePageAllocator<Slot>().allocate(size)
                               : static_cast<Slot*>(::operator new(size * sizeof(Slot), std::align_val_t(alignof(Slot))));
            m_blocks.push_back(Block{block, size, huge});
            if (count >= kBlock) {
                at = block;
            } else {
                m_at = block;
                m_end = block + size;
            }
        }
        if (count < kBlock) {
            at = m_at;
            m_at += count;
        }
    }
    // Cleared without the lock: the first touch of fresh memory is what
    // costs, and the other shards need not wait for it.
    std::memset(static_cast<void*>(at), 0, count * sizeof(Slot));
    return at;
}

// The whole pages of the slots are dropped: they read as zeros if touched
// again, and take no memory until then. (Under the address sanitizer, a
// read of them is reported.)
void WordTable::SlotMemory::giveBack(Slot* slots, size_t count) {
    LEXORIN_POISON(slots, count * sizeof(Slot));
    giveBackPages(slots, count * sizeof(Slot));
}

WordTable::SlotArray* WordTable::newArray(size_t count) {
    SlotArray* array = new SlotArray;
    array->slots = m_slotMemory.take(count);
    array->mask = count - 1;
    array->shift = 64;
    for (size_t n = count; n > 1; n >>= 1) --array->shift;
    return array;
}

// A shard grows when more than a half to three quarters of its slots are
// taken, the share set by the shard's place: the shards fill alike, and were
// they to grow at one size they would all grow at nearly the same moment,
// each holding up the threads that add to it meanwhile.
size_t WordTable::mostWords(const Shard& shard, size_t slots) const {
    size_t place = static_cast<size_t>(&shard - m_shards) % 16;
    if (slots <= kSparseSlots) return slots / 4 + slots / 8 * place / 16;
    return slots / 2 + slots / 4 * place / 16;
}

WordTable::WordTable() {
    for (Shard& shard : m_shards) {
        shard.most = mostWords(shard, kFirstSlots);
        shard.arrays.emplace_back(newArray(kFirstSlots));
        shard.current.store(shard.arrays.back().get(), std::memory_order_release);
    }
}

WordTable::~WordTable() {}

WordTable::Reader::Reader(WordTable& table) : m_table(table) {
    Holding<Lock> guard(m_table.m_readersLock);
    m_table.m_readers.push_back(this);
}

WordTable::Reader::~Reader() {
    {
        Holding<Lock> guard(m_table.m_readersLock);
        m_table.m_readers.erase(std::find(m_table.m_readers.begin(), m_table.m_readers.end(), this));
    }
    m_table.giveBackRetired();
}

// The epoch is read before any place of the stretch is taken: the fence
// keeps the store of m_since before the loads of the shards' arrays, against
// the fence of giveBackRetired (of two such fences, one comes first: either
// the stretch sees the arrays that replaced the retired ones, or the check
// sees the stretch).
void WordTable::Reader::enter() {
    m_since.store(m_table.m_epoch.load(std::memory_order_acquire), std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void WordTable::Reader::leave() {
    m_since.store(kOutside, std::memory_order_release);
    if (m_table.m_retiredCount.load(std::memory_order_relaxed)) m_table.giveBackRetired();
}

// After the shard's new array is published: a stretch that reads an epoch
// from here on reads the new array.
void WordTable::retire(const SlotArray* array) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    uint64_t epoch = m_epoch.fetch_add(1, std::memory_order_acq_rel) + 1;
    Holding<Lock> guard(m_readersLock);
    m_retired.push_back(Retired{array, epoch});
    m_retiredCount.store(m_retired.size(), std::memory_order_relaxed);
}

void WordTable::giveBackRetired() {
    Holding<Lock> guard(m_readersLock);
    if (m_retired.empty()) return;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    uint64_t oldest = kOutside;
    for (const Reader* reader : m_readers) oldest = std::min(oldest, reader->m_since.load(std::memory_order_acquire));
    size_t kept = 0;
    for (const Retired& retired : m_retired) {
        if (retired.epoch <= oldest)
            m_slotMemory.giveBack(retired.array->slots, retired.array->mask + 1);
        else
            m_retired[kept++] = retired;
    }
    m_retired.resize(kept);
    m_retiredCount.store(kept, std::memory_order_relaxed);
}

size_t WordTable::size() const {
    size_t words = 0;
    for (const Shard& shard : m_shards) words += shard.size;
    return words;
}

size_t WordTable::numberBound() const {
    size_t most = 0;
    for (const Shard& shard : m_shards) most = shard.size > most ? shard.size : most;
    return most * kShards;
}

WordTable::Entry WordTable::add(const unsigned char* letters, size_t length, const WordKey& key, int wordClass) {
    Shard& shard = m_shards[shardOf(key)];
    Holding<Lock> guard(shard.lock);
    SlotArray* array = shard.arrays.back().get();
    if (Entry known = locate(array->slots, array->mask, key.hash >> array->shift, letters, length, key)) return known;
    if (shard.size + 1 > shard.most) {
        grow(shard);
        array = shard.arrays.back().get();
    }
    size_t shardNumber = static_cast<size_t>(&shard - m_shards);
    uint64_t number = uint64_t(shard.size) * kShards + shardNumber;
    if (number >= UINT32_MAX) std::abort();  // four billion words: memory gives out long before
    Slot slot{{key.head[0], key.head[1]},
              (number << 32) | (shortLength(length) << 2) | static_cast<uint64_t>(wordClass),
              store(shard, letters, length)};
    put(*array, slot, key.hash);
    ++shard.size;
    return slot.entry;
}

// The word's length, then its letters in lower case and zeros up to whole
// eight bytes, so that compares can read a stored word eight bytes at a time.
const char* WordTable::store(Shard& shard, const unsigned char* letters, size_t length) {
    size_t padded = (length + 7) & ~static_cast<size_t>(7);
    size_t need = 8 + padded;
    if (static_cast<size_t>(shard.arenaEnd - shard.arenaAt) < need) {
        size_t size = need > kArenaBlock ? need : kArenaBlock;
        shard.arena.emplace_back(new char[size]);
        shard.arenaAt = shard.arena.back().get();
        shard.arenaEnd = shard.arenaAt + size;
    }
    char* record = shard.arenaAt;
    shard.arenaAt += need;
    uint64_t whole = length;
    std::memcpy(record, &whole, 8);
    char* word = record + 8;
    std::memset(word + padded - 8, 0, 8);
    for (size_t k = 0; k < length; ++k) word[k] = static_cast<char>(letters[k] | 0x20);
    return word;
}

// Into a slot that no lookup can reach yet, or that it reaches only once
// the entry is stored.
void WordTable::put(SlotArray& array, const Slot& slot, uint64_t hash) {
    size_t i = hash >> array.shift;
    while (array.slots[i].entry != 0) i = (i + 1) & array.mask;
    Slot& free = array.slots[i];
    free.head[0] = slot.head[0];
    free.head[1] = slot.head[1];
    free.word = slot.word;
    storeEntry(free, slot.entry);
}

void WordTable::grow(Shard& shard) {
    const SlotArray& old = *shard.arrays.back();
    std::unique_ptr<SlotArray> bigger(newArray(2 * (old.mask + 1)));
    for (size_t i = 0; i <= old.mask; ++i) {
        const Slot& slot = old.slots[i];
        if (slot.entry == 0) continue;
        // A word of up to 16 letters hashes from its head alone, without
        // reading its letters from the arena.
        size_t length = (slot.entry & 0xFFFFFFFCull) >> 2;
        uint64_t hash = length <= 16 ? mixHead(slot.head[0], slot.head[1])
                                     : keyOf(reinterpret_cast<const unsigned char*>(slot.word), storedLength(slot.word)).hash;
        put(*bigger, slot, hash);
    }
    shard.most = mostWords(shard, bigger->mask + 1);
    shard.arrays.push_back(std::move(bigger));
    shard.current.store(shard.arrays.back().get(), std::memory_order_release);
    retire(&old);
}
