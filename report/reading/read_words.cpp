#include "report/reading/read_words.h"

#include <algorithm>
#include <atomic>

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

TextReadingResult gradeReading(ReadingCounts& counts, const SortedStringList& level4, const SortedStringList& level6,
                               unsigned threads) {
    size_t parts = std::max<size_t>(1, std::min<size_t>(threads, EvidenceTable::kShards));
    // Each thread grades the words of its shards into buckets by class and
    // first byte, and lets each shard go once graded; each bucket then
    // moves to its place among its class's words and is sorted there: the
    // buckets of a class in the order of their bytes are its words in byte
    // order. So the words are held about once at any time.
    const size_t kBuckets = kWordClasses * kFirstBytes;
    std::vector<std::vector<ReadWord>> byThread(parts * kBuckets);
    sideBySide(parts, [&](size_t part) {
        std::vector<ReadWord>* buckets = &byThread[part * kBuckets];
        for (size_t k = part; k < EvidenceTable::kShards; k += parts) {
            for (const EvidenceTable::Entry& entry : counts.words.shard(k).entries()) {
                int wordClass;
                ReadWord read = graded(entry.word, entry.evidence, level4, level6, wordClass);
                unsigned char first = read.word.empty() ? 0 : static_cast<unsigned char>(read.word[0]);
                buckets[wordClass * kFirstBytes + first].push_back(std::move(read));
            }
            counts.words.shard(k).clear(true);
        }
    });
    TextReadingResult result;
    std::vector<size_t> at(kBuckets + 1, 0);  // where each bucket begins among its class's words
    for (int c = 0; c < kWordClasses; ++c) {
        size_t size = 0;
        for (size_t first = 0; first < kFirstBytes; ++first) {
            size_t b = c * kFirstBytes + first;
            at[b] = size;
            for (size_t part = 0; part < parts; ++part) size += byThread[part * kBuckets + b].size();
        }
        result.words[c].resize(size);
    }
    std::atomic<size_t> next{0};
    sideBySide(parts, [&](size_t) {
        for (size_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < kBuckets;) {
            std::vector<ReadWord>& words = result.words[b / kFirstBytes];
            auto begin = words.begin() + static_cast<ptrdiff_t>(at[b]);
            auto end = begin;
            for (size_t part = 0; part < parts; ++part) {
                std::vector<ReadWord>& piece = byThread[part * kBuckets + b];
                end = std::move(piece.begin(), piece.end(), end);
                std::vector<ReadWord>().swap(piece);
            }
            std::sort(begin, end, [](const ReadWord& x, const ReadWord& y) { return x.word < y.word; });
        }
    });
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
