#include "grading/word_table.h"

#include "grading/found_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Words as the pass hands them over: followed by readable bytes.
struct Padded {
    std::string bytes;
    explicit Padded(const std::string& word) : bytes(word + std::string(16, '\0')) {}
    const unsigned char* letters() const { return reinterpret_cast<const unsigned char*>(bytes.data()); }
    size_t length() const { return bytes.size() - 16; }
};

// The class the table holds for the word, or -1.
int find(const WordTable& table, const std::string& word) {
    Padded p(word);
    WordTable::Entry entry = table.find(p.letters(), p.length(), WordTable::keyOf(p.letters(), p.length()));
    return entry ? WordTable::classOf(entry) : -1;
}

WordTable::Entry add(WordTable& table, const std::string& word, int wordClass) {
    Padded p(word);
    return table.add(p.letters(), p.length(), WordTable::keyOf(p.letters(), p.length()), wordClass);
}

std::vector<std::string> sorted(const WordTable& table, int wordClass) {
    FoundWords found;
    found.gather(table, 1);
    std::vector<std::string> words;
    for (const WordView& w : found.ofClass(wordClass)) words.emplace_back(w.bytes, w.length);
    return words;
}

TEST(WordTable, FindsAWordInAnyCaseAndKeepsItLowerCased) {
    WordTable table;
    add(table, "Books", 1);
    EXPECT_EQ(find(table, "books"), 1);
    EXPECT_EQ(find(table, "BOOKS"), 1);
    EXPECT_EQ(find(table, "bOoKs"), 1);
    EXPECT_EQ(find(table, "book"), -1);
    EXPECT_EQ(find(table, "bookss"), -1);
    EXPECT_EQ(sorted(table, 1), std::vector<std::string>({"books"}));
}

TEST(WordTable, TellsApartWordsThatShareTheirHeadOrDifferInLength) {
    // The table keeps the first 16 letters in its slots and compares the rest
    // in its arena; words of 8 and 16 letters sit on the edges of the loads.
    const std::vector<std::string> words = {
        "a", "ab", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmnop", "abcdefghijklmnopq",
        "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyy", "abcdefghijklmnopqrstuvwxyzabcdefghij",
        "abcdefghijklmnopqrstuvwxyzabcdefghik"};
    WordTable table;
    for (size_t i = 0; i < words.size(); ++i) add(table, words[i], static_cast<int>(i % 3));
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i]);
        EXPECT_EQ(find(table, words[i]), static_cast<int>(i % 3));
        std::string upper = words[i];
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(find(table, upper), static_cast<int>(i % 3));
    }
    EXPECT_EQ(find(table, "abcdefghijklmnopqrstuvwxyzabcdefghii"), -1);
    EXPECT_EQ(find(table, "abcdefghijklmnopqrstuvwxyzabcdefghi"), -1);
    EXPECT_EQ(find(table, "abcdefghijklmno"), -1);
    EXPECT_EQ(table.size(), words.size());
}

TEST(WordTable, GivesEachClassInByteOrderAfterGrowing) {
    // Enough words to grow the table many times, with long words that share
    // their first 16 letters, so that order is decided past the slot's head.
    std::vector<std::string> byClass[3];
    WordTable table;
    uint64_t state = 12345;
    for (int i = 0; i < 50000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::string word;
        size_t length = 1 + (state >> 59);  // 1 to 32
        if (i % 10 == 0) word = "sharedheadofsixteen";
        for (size_t k = 0; k < length; ++k) word += static_cast<char>('a' + (state >> (k % 40)) % 26);
        if (find(table, word) >= 0) continue;
        int wordClass = static_cast<int>((state >> 20) % 3);
        add(table, word, wordClass);
        byClass[wordClass].push_back(word);
    }
    for (int c = 0; c < 3; ++c) {
        std::sort(byClass[c].begin(), byClass[c].end());
        EXPECT_TRUE(sorted(table, c) == byClass[c]) << "class " << c;
        for (const std::string& w : byClass[c]) ASSERT_EQ(find(table, w), c) << w;
    }
}

// Words as a long text has them: many, of 1 to 32 letters, some sharing
// their first 16 letters.
std::vector<std::string> manyWords(size_t count, uint64_t seed) {
    std::vector<std::string> words;
    uint64_t state = seed;
    while (words.size() < count) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::string word = words.size() % 10 == 0 ? "sharedheadofsixteen" : "";
        size_t length = 1 + (state >> 59);
        for (size_t k = 0; k < length; ++k) word += static_cast<char>('a' + (state >> (k % 40)) % 26);
        words.push_back(word);
    }
    return words;
}

TEST(WordTable, AnArrayLeftByAGrowingShardIsKeptUntilTheStretchesThatMayReadItEnd) {
    // Places taken in a stretch of one reader, in arrays of some pages each;
    // then the shards grow in stretches of another, which ends each one.
    std::vector<std::string> words = manyWords(120000, 7);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    WordTable table;
    WordTable::Reader early(table), late(table);
    const size_t kFirst = words.size() / 8;
    for (size_t k = 0; k < kFirst; ++k) add(table, words[k], static_cast<int>(k % 3));

    const size_t kPlaces = 200;
    std::vector<Padded> asked;
    std::vector<WordKey> keys;
    std::vector<WordTable::Place> places;
    early.enter();
    for (size_t k = 0; k < kPlaces; ++k) {
        asked.emplace_back(words[k * (kFirst / kPlaces)]);
        keys.push_back(WordTable::keyOf(asked.back().letters(), asked.back().length()));
        places.push_back(table.placeOf(keys.back()));
    }
    for (size_t k = kFirst; k < words.size(); k += 100) {
        WordTable::Stretch stretch(late);
        for (size_t j = k; j < std::min(words.size(), k + 100); ++j) add(table, words[j], static_cast<int>(j % 3));
    }
    size_t moved = 0;
    for (size_t k = 0; k < kPlaces; ++k) {
        const Padded& word = asked[k];
        moved += places[k].array != table.placeOf(keys[k]).array;
        WordTable::Entry entry = WordTable::findAt(places[k], word.letters(), word.length(), keys[k]);
        EXPECT_EQ(WordTable::classOf(entry), static_cast<int>(k * (kFirst / kPlaces) % 3)) << word.bytes;
        EXPECT_NE(entry, 0u) << word.bytes;
    }
    EXPECT_EQ(moved, kPlaces);  // every shard grew meanwhile
    early.leave();

    WordTable::Stretch stretch(early);
    for (size_t k = 0; k < words.size(); k += 997) EXPECT_EQ(find(table, words[k]), static_cast<int>(k % 3));
}

// A program without threads has a table without locks.
#if LEXORIN_HAS_THREADS

TEST(WordTable, ThreadsAddingTheSameWordsAtOnceKeepEachOnceWithOneNumber) {
    // Four threads add the same words in different orders while the shards
    // grow, and the arrays the shards leave are given back; each word must
    // end up once, every thread given its one entry.
    std::vector<std::string> words = manyWords(40000, 99);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    WordTable table;
    const size_t kThreads = 4;
    std::vector<std::vector<WordTable::Entry>> given(kThreads, std::vector<WordTable::Entry>(words.size()));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            WordTable::Reader reader(table);
            for (size_t n = 0; n < words.size(); ++n) {
                if (n % 64 == 0) {
                    if (n) reader.leave();
                    reader.enter();
                }
                size_t k = t % 2 ? words.size() - 1 - n : (n * 7919 + t) % words.size();
                Padded p(words[k]);
                WordKey key = WordTable::keyOf(p.letters(), p.length());
                WordTable::Entry entry = table.find(p.letters(), p.length(), key);
                given[t][k] = entry ? entry : table.add(p.letters(), p.length(), key, static_cast<int>(k % 3));
            }
            reader.leave();
        });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(table.size(), words.size());
    std::set<uint32_t> numbers;
    for (size_t k = 0; k < words.size(); ++k) {
        for (size_t t = 1; t < kThreads; ++t) ASSERT_EQ(given[t][k], given[0][k]) << words[k];
        EXPECT_EQ(WordTable::classOf(given[0][k]), static_cast<int>(k % 3));
        EXPECT_LT(WordTable::numberOf(given[0][k]), table.numberBound());
        numbers.insert(WordTable::numberOf(given[0][k]));
    }
    EXPECT_EQ(numbers.size(), words.size());  // no two words share a number
    std::vector<std::string> all;
    for (int c = 0; c < 3; ++c)
        for (const std::string& w : sorted(table, c)) all.push_back(w);
    std::sort(all.begin(), all.end());
    EXPECT_TRUE(all == words);
}

#endif

TEST(WordCounts, ACountGoesOnPastThirtyTwoBits) {
    WordCounts counts;
    counts.add(3);
    counts.add(3);
    counts.makeRoom(70000);
    counts.low()[70000] = UINT32_MAX;
    counts.add(70000);
    counts.add(70000);
    EXPECT_EQ(counts.of(3), 2u);
    EXPECT_EQ(counts.of(70000), (uint64_t(1) << 32) + 1);
    EXPECT_EQ(counts.of(4), 0u);
    EXPECT_EQ(counts.of(5000000), 0u);  // past what was counted
}

}  // namespace
