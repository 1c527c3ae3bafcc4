#include "report/reading/read_words.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "grading/listed_word.h"
#include "os/threads.h"
#include "report/proper_names.h"

namespace {

ReadWord graded(std::string_view word, const WordEvidence& evidence, const SortedStringList& level4,
                const SortedStringList& level6, int& wordClass) {
    ReadWord read;
    read.word.assign(word.data(), word.size());
    read.count = evidence.count();
    // The table keeps each word followed by a zero byte.
    wordClass = isListedWord(word.data(), level4) ? kLevel4 : isListedWord(word.data(), level6) ? kLevel6 : kOther;
    if (wordClass == kOther) {
        if (evidence.abbreviation) {
            read.kind = ReadWord::kAbbreviation;
        } else {
            WordJudgement judgement = judgeWord(evidence, isProperName(word));
            read.kind = judgement == kNameWord      ? ReadWord::kName
                        : judgement == kAcronymWord ? ReadWord::kAcronym
                                                    : ReadWord::kCommon;
            read.written = writtenForm(evidence, judgement);
        }
    }
    return read;
}

constexpr size_t kFirstBytes = 256;

}  // namespace

TextReadingResult gradeReading(const ReadingCounts& counts, const SortedStringList& level4,
                               const SortedStringList& level6, unsigned threads) {
    size_t parts = std::max<size_t>(1, std::min<size_t>(threads, EvidenceTable::kShards));
    // Each thread grades the words of its shards, into buckets by class and
    // first byte; then each bucket is sorted, and the buckets of a class in
    // the order of their bytes are the class's words in byte order.
    const size_t kBuckets = kWordClasses * kFirstBytes;
    std::vector<std::vector<ReadWord>> byThread(parts * kBuckets);
    sideBySide(parts, [&](size_t part) {
        std::vector<ReadWord>* buckets = &byThread[part * kBuckets];
        for (size_t k = part; k < EvidenceTable::kShards; k += parts)
            for (const EvidenceTable::Entry& entry : counts.words.shard(k).entries()) {
                int wordClass;
                ReadWord read = graded(entry.word, entry.evidence, level4, level6, wordClass);
                unsigned char first = read.word.empty() ? 0 : static_cast<unsigned char>(read.word[0]);
                buckets[wordClass * kFirstBytes + first].push_back(std::move(read));
            }
    });
    std::vector<std::vector<ReadWord>> sorted(kBuckets);
    std::atomic<size_t> next{0};
    sideBySide(parts, [&](size_t) {
        for (size_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < kBuckets;) {
            std::vector<ReadWord>& bucket = sorted[b];
            size_t size = 0;
            for (size_t part = 0; part < parts; ++part) size += byThread[part * kBuckets + b].size();
            if (!size) continue;
            bucket.reserve(size);
            for (size_t part = 0; part < parts; ++part) {
                std::vector<ReadWord>& piece = byThread[part * kBuckets + b];
                std::move(piece.begin(), piece.end(), std::back_inserter(bucket));
                std::vector<ReadWord>().swap(piece);
            }
            std::sort(bucket.begin(), bucket.end(), [](const ReadWord& a, const ReadWord& b) { return a.word < b.word; });
        }
    });
    TextReadingResult result;
    for (int c = 0; c < kWordClasses; ++c) {
        size_t size = 0;
        for (size_t first = 0; first < kFirstBytes; ++first) size += sorted[c * kFirstBytes + first].size();
        result.words[c].reserve(size);
        for (size_t first = 0; first < kFirstBytes; ++first) {
            std::vector<ReadWord>& bucket = sorted[c * kFirstBytes + first];
            std::move(bucket.begin(), bucket.end(), std::back_inserter(result.words[c]));
            std::vector<ReadWord>().swap(bucket);
        }
    }
    for (int k = 0; k < kSkippedKinds; ++k) result.skipped[k] = counts.skipped[k];
    result.otherCharacters = counts.otherLetters;
    return result;
}

void useReading(TextCounts& counts, const TextReadingResult& result) {
    for (int c = 0; c < kWordClasses; ++c) {
        std::vector<WordView>& views = counts.words[c];
        views.clear();
        views.reserve(result.words[c].size());
        for (const ReadWord& w : result.words[c])
            views.push_back({w.word.data(), w.word.size(), w.count,
                             static_cast<uint8_t>(w.kind == ReadWord::kName ? kCapitalInside : kWrittenLower)});
    }
    counts.reading = &result;
}
