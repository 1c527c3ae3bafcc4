#include "grading/found_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "grading/threads.h"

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
uint64_t inByteOrder(uint64_t v) {
#if defined(__GNUC__)
    return __builtin_bswap64(v);
#else
    uint64_t r = 0;
    for (int k = 0; k < 8; ++k) {
        r = (r << 8) | (v & 0xFF);
        v >>= 8;
    }
    return r;
#endif
}

struct Entry {
    uint64_t order[2];  // the first 16 bytes, comparable as numbers
    const char* bytes;
    size_t length;
    int wordClass;
    uint64_t count;
    uint8_t capitals;
};

// Zero padding sorts a word before every longer word it begins, as letters
// are never 0; only words that share their first 16 letters compare further.
bool before(const Entry& a, const Entry& b) {
    if (a.order[0] != b.order[0]) return a.order[0] < b.order[0];
    if (a.order[1] != b.order[1]) return a.order[1] < b.order[1];
    if (a.length <= 16 || b.length <= 16) return a.length < b.length;
    int order = std::memcmp(a.bytes + 16, b.bytes + 16, std::min(a.length, b.length) - 16);
    return order != 0 ? order < 0 : a.length < b.length;
}

template <class Work>
void shareOut(size_t count, unsigned threads, const Work& work) {
    if (threads > 1) {
        sideBySide(count, work);
    } else {
        for (size_t k = 0; k < count; ++k) work(k);
    }
}

// The words of some shards of the table in bucket order: starts[b] is where
// bucket b begins.
struct Dealt {
    std::vector<Entry> entries;
    std::vector<size_t> starts;
};

// `counts` and `capitals` by the words' numbers, or null for 0.
void deal(const WordTable& table, size_t fromShard, size_t toShard, const uint64_t* counts,
          const uint8_t* capitals, Dealt& dealt) {
    std::vector<size_t>& starts = dealt.starts;
    starts.assign(kBuckets + 1, 0);
    for (size_t shard = fromShard; shard < toShard; ++shard)
        table.forEachWord(shard, [&starts](const uint64_t* head, const char*, size_t, WordTable::Entry) {
            ++starts[bucketOf(head) + 1];
        });
    for (size_t b = 0; b < kBuckets; ++b) starts[b + 1] += starts[b];
    dealt.entries.resize(starts[kBuckets]);
    std::vector<size_t> at(starts.begin(), starts.end() - 1);
    Entry* entries = dealt.entries.data();
    for (size_t shard = fromShard; shard < toShard; ++shard)
        table.forEachWord(shard, [entries, &at, counts, capitals](const uint64_t* head, const char* bytes,
                                                                  size_t length, WordTable::Entry entry) {
            uint32_t number = WordTable::numberOf(entry);
            entries[at[bucketOf(head)]++] = Entry{{inByteOrder(head[0]), inByteOrder(head[1])}, bytes, length,
                                                  WordTable::classOf(entry), counts ? counts[number] : 0,
                                                  capitals ? capitals[number] : uint8_t(0)};
        });
}

}  // namespace

void FoundWords::gather(const WordTable& table, const std::vector<const WordCounts*>& counts,
                        unsigned threads) {
    size_t parts = std::max(1u, std::min<unsigned>(threads, WordTable::kShards));
    // The passes' counts added up, by the words' numbers, in runs side by
    // side; when no pass counted (nobody wants the counts), every count is 0.
    bool counted = false;
    for (const WordCounts* of : counts) counted = counted || of->size() > 0;
    size_t numbers = counted ? table.numberBound() : 0;
    std::vector<uint64_t> sums(numbers, 0);
    // How each word was written, over all passes, where they took note of it.
    bool noted = false;
    for (const WordCounts* of : counts) noted = noted || of->hasCapitals();
    std::vector<uint8_t> capitals(noted ? numbers : 0, 0);
    if (counted)
        shareOut(parts, threads, [&](size_t part) {
            uint32_t from = static_cast<uint32_t>(numbers * part / parts), to = static_cast<uint32_t>(numbers * (part + 1) / parts);
            for (const WordCounts* of : counts) {
                for (uint32_t n = from; n < to; ++n) sums[n] += of->of(n);
                if (noted && of->hasCapitals())
                    for (uint32_t n = from; n < to; ++n) capitals[n] |= of->capitalsOf(n);
            }
        });
    std::vector<Dealt> dealt(parts);
    shareOut(parts, threads, [&](size_t part) {
        deal(table, WordTable::kShards * part / parts, WordTable::kShards * (part + 1) / parts,
             counted ? sums.data() : nullptr, noted ? capitals.data() : nullptr, dealt[part]);
    });

    // Runs of buckets of about equal size, one for each thread.
    std::vector<size_t> sizes(kBuckets, 0);
    size_t total = 0;
    for (const Dealt& d : dealt)
        for (size_t b = 0; b < kBuckets; ++b) sizes[b] += d.starts[b + 1] - d.starts[b];
    for (size_t size : sizes) total += size;
    std::vector<size_t> firsts(1, 0);
    size_t sum = 0;
    for (size_t b = 0; b < kBuckets && firsts.size() < parts; ++b) {
        sum += sizes[b];
        if (sum * parts >= total * firsts.size()) firsts.push_back(b + 1);
    }
    firsts.push_back(kBuckets);

    std::vector<std::vector<WordView>> sorted(3 * (firsts.size() - 1));
    shareOut(firsts.size() - 1, threads, [&](size_t part) {
        std::vector<Entry> bucket;
        for (size_t b = firsts[part]; b < firsts[part + 1]; ++b) {
            bucket.clear();
            for (const Dealt& d : dealt)
                bucket.insert(bucket.end(), d.entries.begin() + static_cast<std::ptrdiff_t>(d.starts[b]),
                              d.entries.begin() + static_cast<std::ptrdiff_t>(d.starts[b + 1]));
            std::sort(bucket.begin(), bucket.end(), [](const Entry& a, const Entry& b) { return before(a, b); });
            for (const Entry& word : bucket)
                sorted[3 * part + word.wordClass].push_back(WordView{word.bytes, word.length, word.count, word.capitals});
        }
    });
    for (int wordClass = 0; wordClass < 3; ++wordClass) {
        std::vector<WordView>& words = m_words[wordClass];
        size_t count = 0;
        for (size_t part = 0; part + 1 < firsts.size(); ++part) count += sorted[3 * part + wordClass].size();
        words.clear();
        words.reserve(count);
        for (size_t part = 0; part + 1 < firsts.size(); ++part)
            words.insert(words.end(), sorted[3 * part + wordClass].begin(), sorted[3 * part + wordClass].end());
    }
}
