#include "grading/found_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "os/threads.h"
#include "text/builtins.h"

namespace {

// A bucket for each first letter, and within it one for a word of one letter
// and one for each second letter.
const size_t kBuckets = 26 * 27;

// Words are lower-case letters only: their first byte is a to z, their second
// a to z or the zero padding.
size_t bucketOf(const uint64_t head[2]) {
    unsigned first = static_cast<unsigned>(head[0] & 0xFF);
    unsigned second = static_cast<unsigned>((head[0] >> 8) & 0xFF);
    return (first - 'a') * 27 + (second ? second - 'a' + 1 : 0);
}

// A head load turned so that comparing two as numbers compares their bytes in
// order: the first byte becomes the most significant.
uint64_t inByteOrder(uint64_t v) { return swappedBytes(v); }

// A word as it is sorted: 40 bytes, with a million distinct words the
// largest thing the sorting holds.
struct Entry {
    uint64_t order[2];  // the first 16 bytes, comparable as numbers
    const char* bytes;
    uint64_t lengthAndClass;  // length << 10 | capitals (WordCapitals) << 2 | class
    uint64_t count;

    size_t length() const { return static_cast<size_t>(lengthAndClass >> 10); }
    uint8_t capitals() const { return static_cast<uint8_t>(lengthAndClass >> 2); }
    int wordClass() const { return static_cast<int>(lengthAndClass & 3); }
};

// Zero padding sorts a word before every longer word it begins, as letters
// are never 0; only words that share their first 16 letters compare further.
bool before(const Entry& a, const Entry& b) {
    if (a.order[0] != b.order[0]) return a.order[0] < b.order[0];
    if (a.order[1] != b.order[1]) return a.order[1] < b.order[1];
    size_t aLength = a.length(), bLength = b.length();
    if (aLength <= 16 || bLength <= 16) return aLength < bLength;
    int order = std::memcmp(a.bytes + 16, b.bytes + 16, std::min(aLength, bLength) - 16);
    return order != 0 ? order < 0 : aLength < bLength;
}

template <class Work>
void shareOut(size_t count, unsigned threads, const Work& work) {
    if (threads > 1) {
        sideBySide(count, work);
    } else {
        for (size_t k = 0; k < count; ++k) work(k);
    }
}

// How many words of each class fall in each bucket, [bucket * 3 + class].
typedef std::vector<size_t> BucketSizes;

void sizeBuckets(const WordTable& table, size_t fromShard, size_t toShard, BucketSizes& sizes) {
    sizes.assign(3 * kBuckets, 0);
    for (size_t shard = fromShard; shard < toShard; ++shard)
        table.forEachWord(shard, [&sizes](const uint64_t* head, const char*, size_t, WordTable::Entry entry) {
            ++sizes[3 * bucketOf(head) + WordTable::classOf(entry)];
        });
}

// The words of some shards into their buckets: at[b] is where the next word
// of bucket b goes. `counts` and `capitals` by the words' numbers, or null for 0.
void deal(const WordTable& table, size_t fromShard, size_t toShard, const uint64_t* counts,
          const uint8_t* capitals, std::vector<size_t>& at, Entry* entries) {
    for (size_t shard = fromShard; shard < toShard; ++shard)
        table.forEachWord(shard, [entries, &at, counts, capitals](const uint64_t* head, const char* bytes,
                                                                  size_t length, WordTable::Entry entry) {
            uint32_t number = WordTable::numberOf(entry);
            uint64_t written = capitals ? capitals[number] : 0;
            entries[at[bucketOf(head)]++] = Entry{{inByteOrder(head[0]), inByteOrder(head[1])}, bytes,
                                                  uint64_t(length) << 10 | written << 2 |
                                                      uint64_t(WordTable::classOf(entry)),
                                                  counts ? counts[number] : 0};
        });
}

}  // namespace

void FoundWords::addCounts(const WordTable& table, const std::vector<const WordCounts*>& counts,
                           unsigned threads) {
    bool counted = false;
    for (const WordCounts* of : counts) counted = counted || of->size() > 0;
    size_t numbers = counted ? table.numberBound() : 0;
    std::vector<uint64_t>(numbers, 0).swap(m_counts);
    // How each word was written, over all passes, where they took note of it.
    bool noted = false;
    for (const WordCounts* of : counts) noted = noted || of->hasCapitals();
    std::vector<uint8_t>(noted ? numbers : 0, 0).swap(m_capitals);
    size_t parts = std::max(1u, threads);
    if (counted)
        shareOut(parts, threads, [&](size_t part) {
            uint32_t from = static_cast<uint32_t>(numbers * part / parts), to = static_cast<uint32_t>(numbers * (part + 1) / parts);
            for (const WordCounts* of : counts) {
                for (uint32_t n = from; n < to; ++n) m_counts[n] += of->of(n);
                if (noted && of->hasCapitals())
                    for (uint32_t n = from; n < to; ++n) m_capitals[n] |= of->capitalsOf(n);
            }
        });
}

// The words are dealt into one array in bucket order, each part of the
// table's shards to its own places in each bucket, then each bucket is sorted
// where it lies and its words go straight to their places in their class's
// list: no word is held twice over but in that array and the lists.
void FoundWords::gather(const WordTable& table, unsigned threads) {
    size_t parts = std::max(1u, std::min<unsigned>(threads, WordTable::kShards));
    auto firstShard = [parts](size_t part) { return WordTable::kShards * part / parts; };
    std::vector<BucketSizes> partSizes(parts);
    shareOut(parts, threads, [&](size_t part) {
        sizeBuckets(table, firstShard(part), firstShard(part + 1), partSizes[part]);
    });

    // Where each part's words of each bucket begin, where each bucket's words
    // of each class go in the lists, and the size of each bucket.
    std::vector<std::vector<size_t>> partAt(parts, std::vector<size_t>(kBuckets));
    std::vector<size_t> bucketStart(kBuckets + 1, 0);
    std::vector<size_t> classAt(3 * kBuckets);
    size_t classSizes[3] = {0, 0, 0};
    for (size_t b = 0; b < kBuckets; ++b) {
        size_t at = bucketStart[b];
        for (size_t part = 0; part < parts; ++part) {
            partAt[part][b] = at;
            for (int c = 0; c < 3; ++c) at += partSizes[part][3 * b + c];
        }
        bucketStart[b + 1] = at;
        for (int c = 0; c < 3; ++c) {
            classAt[3 * b + c] = classSizes[c];
            for (size_t part = 0; part < parts; ++part) classSizes[c] += partSizes[part][3 * b + c];
        }
    }
    size_t total = bucketStart[kBuckets];

    std::vector<Entry> entries(total);
    const uint64_t* counts = m_counts.empty() ? nullptr : m_counts.data();
    const uint8_t* capitals = m_capitals.empty() ? nullptr : m_capitals.data();
    shareOut(parts, threads, [&](size_t part) {
        deal(table, firstShard(part), firstShard(part + 1), counts, capitals, partAt[part], entries.data());
    });
    std::vector<uint64_t>().swap(m_counts);
    std::vector<uint8_t>().swap(m_capitals);

    // Runs of buckets of about equal size, one for each thread.
    std::vector<size_t> firsts(1, 0);
    for (size_t b = 0; b < kBuckets && firsts.size() < parts; ++b)
        if (bucketStart[b + 1] * parts >= total * firsts.size()) firsts.push_back(b + 1);
    firsts.push_back(kBuckets);

    for (int c = 0; c < 3; ++c) m_words[c].assign(classSizes[c], WordView{nullptr, 0, 0, 0});
    shareOut(firsts.size() - 1, threads, [&](size_t run) {
        for (size_t b = firsts[run]; b < firsts[run + 1]; ++b) {
            Entry* first = entries.data() + bucketStart[b];
            Entry* last = entries.data() + bucketStart[b + 1];
            std::sort(first, last, [](const Entry& x, const Entry& y) { return before(x, y); });
            size_t* at = &classAt[3 * b];
            for (const Entry* word = first; word != last; ++word)
                m_words[word->wordClass()][at[word->wordClass()]++] =
                    WordView{word->bytes, word->length(), word->count, word->capitals()};
        }
    });
}
