// The benchmark texts, made at run time so that nothing large is kept in the
// repository. Each kind is deterministic: the same size gives the same bytes
// (prose: the same bytes for the same source files).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A small, fast generator of pseudo-random numbers (splitmix64): the corpora
// must be the same on every machine, which the standard library's
// distributions do not promise.
class CorpusRandom {
public:
    explicit CorpusRandom(uint64_t seed) : m_state(seed) {}
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1, for n from 1 to 2^32: the top 32 bits scaled, no division.
    uint64_t below(uint64_t n) { return ((next() >> 32) * n) >> 32; }
    // 0 to n - 1, rank r about as likely as 1 / (r + 1): a Zipf law with exponent 1.
    uint64_t zipf(uint64_t n);
    // True with probability percent / 100.
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    uint64_t m_state;
};

// (a) Real English prose: the source files, read whole and concatenated in the
// order given, repeated as often as needed.
class ProseCorpus {
public:
    // False when no source file gives any byte.
    bool load(const std::vector<std::string>& sourceFiles);
    void append(std::string& out, size_t bytes);

private:
    std::string m_sources;
    size_t m_next = 0;
};

// (b) Synthetic English: words drawn by a Zipf law from a vocabulary of
// distinct letter runs, in mixed case, with punctuation, runs of spaces and
// line feeds, so that the number of distinct words is large.
class SyntheticEnglishCorpus {
public:
    explicit SyntheticEnglishCorpus(size_t vocabulary);
    void append(std::string& out, size_t bytes);

private:
    std::vector<std::string> m_words;  // by rank: the frequent words are short
    CorpusRandom m_random;
    bool m_sentenceStart = true;
};

// (c) Chinese in GBK with English words mixed in, lines ending in CR LF.
class GbkChineseCorpus {
public:
    GbkChineseCorpus();
    void append(std::string& out, size_t bytes);

private:
    void appendHanzi(std::string& out);
    void appendEnglish(std::string& out);

    std::vector<uint16_t> m_hanzi;  // by rank
    CorpusRandom m_random;
    size_t m_lineLength = 0;
};

// Writes exactly `size` bytes of the kind to the file; false when it cannot.
template <class Kind>
bool writeCorpus(Kind& kind, uint64_t size, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::string chunk;
    bool written = true;
    while (size && written) {
        chunk.clear();
        kind.append(chunk, 1 << 20);
        size_t n = chunk.size() < size ? chunk.size() : static_cast<size_t>(size);
        written = std::fwrite(chunk.data(), 1, n, file) == n;
        size -= n;
    }
    return std::fclose(file) == 0 && written;
}
