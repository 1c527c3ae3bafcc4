// Microbenchmarks of the grading pass's hot pieces, in memory, on the three
// corpus kinds: the whole pass over text whose words are known already (the
// steady state of a long text), the same with every word new, the word-table
// lookup alone, the lemmatizing lookup of new words, and the two streams.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "grading/found_words.h"
#include "grading/grading_pass.h"
#include "grading/listed_word.h"
#include "grading/word_table.h"
#include "report/csv_report.h"
#include "report/json_report.h"
#include "report/ladder.h"
#include "text/text_file.h"
#include "text/word_list.h"

namespace {

const size_t kTextSize = 8 << 20;

enum Kind { kProse, kEnglish, kGbk };

std::vector<std::string> proseSources() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses", error))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/doc", error)) {
        std::filesystem::path copyright = entry.path() / "copyright";
        if (std::filesystem::is_regular_file(copyright, error)) files.push_back(copyright.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The text of a kind, made once, followed by the zeros a reader's block has.
const std::string& textOf(Kind kind) {
    static std::string texts[3];
    std::string& text = texts[kind];
    if (text.empty()) {
        if (kind == kProse) {
            ProseCorpus prose;
            if (prose.load(proseSources())) prose.append(text, kTextSize);
        } else if (kind == kEnglish) {
            SyntheticEnglishCorpus english(1000000);
            english.append(text, kTextSize);
        } else {
            GbkChineseCorpus gbk;
            gbk.append(text, kTextSize);
        }
        text.resize(kTextSize);
        text.append(TextReader::kBlockPadding, '\0');
    }
    return text;
}

// The text in blocks as the reader gives them, each followed by its padding.
std::vector<std::string> blocksOf(Kind kind) {
    const std::string& text = textOf(kind);
    std::vector<std::string> blocks;
    for (size_t at = 0; at < kTextSize; at += TextReader::kBlockSize) {
        std::string block = text.substr(at, TextReader::kBlockSize);
        block.append(TextReader::kBlockPadding, '\0');
        blocks.push_back(block);
    }
    return blocks;
}

struct WordLists {
    SortedStringList level4;
    SortedStringList level6;
    WordLists() {
        loadWordList(level4, LEXORIN_SOURCE_DIR "/data/Grade_4.txt");
        loadWordList(level6, LEXORIN_SOURCE_DIR "/data/Grade_6.txt");
    }
};
const WordLists& lists() {
    static WordLists loaded;
    return loaded;
}

void takeAll(GradingPass& pass, const std::vector<std::string>& blocks) {
    for (const std::string& block : blocks)
        pass.take(reinterpret_cast<const unsigned char*>(block.data()),
                  block.size() - TextReader::kBlockPadding);
}

// The steady state: tokenising, the table lookup and writing the page.
void passOverKnownWords(benchmark::State& state, Kind kind) {
    std::vector<std::string> blocks = blocksOf(kind);
    TextWriter file;
    file.open("/dev/null");
    PageBuffer page(file);
    WordTable words;
    GradingPass pass(page, words, lists().level4, lists().level6, false);
    takeAll(pass, blocks);
    for (auto _ : state) takeAll(pass, blocks);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
    state.counters["distinct"] = static_cast<double>(words.size());
}

// As a run sees it: every distinct word is graded once, and the found words sorted.
void passFromScratch(benchmark::State& state, Kind kind) {
    std::vector<std::string> blocks = blocksOf(kind);
    TextWriter file;
    file.open("/dev/null");
    PageBuffer page(file);
    for (auto _ : state) {
        WordTable words;
        GradingPass pass(page, words, lists().level4, lists().level6, false);
        takeAll(pass, blocks);
        pass.finish();
        FoundWords found;
        found.addCounts(words, {&pass.counts()}, 1);
        found.gather(words, 1);
        benchmark::DoNotOptimize(found.ofClass(kOther).data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}

// The words of a text, found as the pass finds them (runs of ASCII letters).
std::vector<std::pair<size_t, size_t>> wordsOf(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> words;
    auto isLetter = [](unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; };
    for (size_t i = 0; i < kTextSize;) {
        if (!isLetter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < kTextSize && isLetter(static_cast<unsigned char>(text[i]))) ++i;
        words.push_back({start, i - start});
    }
    return words;
}

// The word table alone: the key of each word of the text, then its lookup.
void wordTableLookup(benchmark::State& state, Kind kind) {
    const std::string& text = textOf(kind);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<std::pair<size_t, size_t>> words = wordsOf(text);
    WordTable table;
    for (const auto& w : words) {
        WordKey key = WordTable::keyOf(bytes + w.first, w.second);
        if (!table.find(bytes + w.first, w.second, key)) table.add(bytes + w.first, w.second, key, 0);
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& w : words)
            sum += table.find(bytes + w.first, w.second, WordTable::keyOf(bytes + w.first, w.second));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(words.size()));
}

// Grading a new word: isListedWord with the level-4 list, then the level-6 list.
void gradeNewWords(benchmark::State& state, Kind kind) {
    const std::string& text = textOf(kind);
    std::vector<std::string> distinct;
    {
        WordTable seen;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (const auto& w : wordsOf(text)) {
            WordKey key = WordTable::keyOf(bytes + w.first, w.second);
            if (seen.find(bytes + w.first, w.second, key)) continue;
            seen.add(bytes + w.first, w.second, key, 0);
            std::string lower = text.substr(w.first, w.second);
            for (char& c : lower) c = static_cast<char>(c | 0x20);
            distinct.push_back(lower);
            if (distinct.size() == 20000) break;
        }
    }
    for (auto _ : state) {
        int listed = 0;
        for (const std::string& word : distinct)
            listed += isListedWord(word.c_str(), lists().level4) || isListedWord(word.c_str(), lists().level6);
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(distinct.size()));
}

// The writer: pieces of the sizes the page is made of, by write() with its
// LF translation, and the raw room the pass fills.
void writerPieces(benchmark::State& state) {
    const std::string& text = textOf(kProse);
    TextWriter writer;
    writer.open("/dev/null");
    for (auto _ : state) {
        for (size_t at = 0; at + 16 <= kTextSize; at += 6) writer.write(text.data() + at, 6);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}

void writerRoom(benchmark::State& state) {
    const std::string& text = textOf(kProse);
    TextWriter writer;
    writer.open("/dev/null");
    for (auto _ : state) {
        for (size_t at = 0; at + 4096 <= kTextSize; at += 4096) {
            char* room = writer.room(4096);
            std::memcpy(room, text.data() + at, 4096);
            writer.commit(room + 4096);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}

// The reader on a text with CR LF line ends (the GBK kind), from the page cache.
void readerBlocks(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "lexorin-micro-reader.txt").string();
    {
        GbkChineseCorpus gbk;
        writeCorpus(gbk, kTextSize, path.c_str());
    }
    for (auto _ : state) {
        TextReader reader;
        reader.open(path.c_str());
        const unsigned char* data;
        size_t size;
        size_t total = 0;
        while (reader.nextBlock(data, size)) total += size;
        benchmark::DoNotOptimize(total);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTextSize));
}

// The profile of one text with as many distinct words as the English
// corpus's 200 MiB holds (832,000, of seven letters), made once.
const TextProfile& manyWordsProfile() {
    static TextProfile profile;
    if (profile.types == 0) {
        auto store = std::make_shared<WordStore>();
        std::vector<WordCount> words[kWordClasses];
        for (uint32_t i = 0; i < 832000; ++i) {
            std::string word;
            for (uint32_t n = i * 2654435761u, k = 0; k < 7; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
            words[i % kWordClasses].push_back({store->keep(word), i % 97 + 1});
        }
        for (std::vector<WordCount>& list : words) {
            std::sort(list.begin(), list.end(), [](const WordCount& a, const WordCount& b) { return a.word < b.word; });
            list.erase(std::unique(list.begin(), list.end(),
                                   [](const WordCount& a, const WordCount& b) { return a.word == b.word; }),
                       list.end());
        }
        profile = profileOfWords("english.txt", 200u << 20, words, store);
    }
    return profile;
}

// The one-text reports of that profile: the JSON holds every word twice (the
// text and its total); the CSV only the figures.
void jsonReportOfManyWords(benchmark::State& state) {
    const TextProfile& profile = manyWordsProfile();
    std::vector<TextProfile> texts{profile};
    for (auto _ : state) {
        std::string json;
        benchmark::DoNotOptimize(writeJsonReport(texts, profile, "535127a50e20e42f",
                                                 [&json](const char* bytes, size_t size) { json.append(bytes, size); }));
    }
}

void csvReportOfManyWords(benchmark::State& state) {
    const TextProfile& profile = manyWordsProfile();
    std::vector<TextProfile> texts{profile};
    for (auto _ : state) benchmark::DoNotOptimize(csvReport(texts, profile));
}

// The report modes' start: the exam ladder's dictionary read and checked.
void ladderLoad(benchmark::State& state) {
    const std::string path = std::string(LEXORIN_SOURCE_DIR) + "/data/ladder.txt";
    for (auto _ : state) {
        Ladder ladder;
        if (!ladder.load(path)) state.SkipWithError("data/ladder.txt not read");
        benchmark::DoNotOptimize(ladder.headwordCount());
    }
}

// Headwords, forms and suffix-rule words, and words it lacks.
void ladderFind(benchmark::State& state) {
    Ladder ladder;
    if (!ladder.load(std::string(LEXORIN_SOURCE_DIR) + "/data/ladder.txt")) state.SkipWithError("not read");
    const char* words[] = {"homework", "went", "children", "stopped", "advertised", "attendance",
                           "qzxv", "debian", "obfuscating", "the"};
    for (auto _ : state)
        for (const char* w : words) benchmark::DoNotOptimize(ladder.find(w));
    state.SetItemsProcessed(state.iterations() * 10);
}

}  // namespace

BENCHMARK(ladderLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(ladderFind);
BENCHMARK_CAPTURE(passOverKnownWords, prose, kProse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passOverKnownWords, english, kEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passOverKnownWords, gbk, kGbk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passFromScratch, prose, kProse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passFromScratch, english, kEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wordTableLookup, prose, kProse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wordTableLookup, english, kEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gradeNewWords, prose, kProse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gradeNewWords, english, kEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(writerPieces)->Unit(benchmark::kMillisecond);
BENCHMARK(writerRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(readerBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(jsonReportOfManyWords)->Unit(benchmark::kMillisecond);
BENCHMARK(csvReportOfManyWords)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
