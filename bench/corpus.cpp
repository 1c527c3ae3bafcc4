/*
 * Makes benchmark text in three ways: by repeating real files, by stringing together invented
 * English-like words, and by mixing GBK Chinese with English words, numbers and line breaks. The
 * two generated kinds take their choices from a generator with a fixed seed, used by constructor
 * and append alike, so adding or removing one draw changes the text after it. Successive append
 * calls continue where the last one stopped. Repeated files give exactly the bytes asked for; the
 * generated kinds finish the piece they are on and may run over.
 */
#include "bench/corpus.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

// Octaves of ranks, each as likely as the next, and ranks uniform within one:
// within a factor of two of 1 / (r + 1), and made with integers only, so the
// same on every machine.
uint64_t CorpusRandom::zipf(uint64_t n) {
    // With n = 5 there are three octaves. Picking k = 2 gives first = 3 and count = min(4, 2) = 2,
    // so the last octave is cut to ranks 3 and 4. n must be at least 1, or there is no octave to
    // pick.
    unsigned octaves = 0;
    while ((1ull << octaves) < n + 1) ++octaves;  // octave k holds ranks 2^k - 1 to 2^(k+1) - 2
    unsigned k = static_cast<unsigned>(below(octaves));
    uint64_t first = (1ull << k) - 1;
    uint64_t count = std::min<uint64_t>(1ull << k, n - first);
    return first + below(count);
}

// A file that cannot be opened is skipped; the result is false only when nothing at all was read.
// append needs a true result, since it takes a remainder by the size of the sources.
bool ProseCorpus::load(const std::vector<std::string>& sourceFiles) {
    m_sources.clear();
    for (const std::string& path : sourceFiles) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) continue;
        char buffer[1 << 16];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) m_sources.append(buffer, n);
        std::fclose(file);
    }
    m_next = 0;
    return !m_sources.empty();
}

void ProseCorpus::append(std::string& out, size_t bytes) {
    while (bytes) {
        // With 10 bytes loaded and m_next at 7, a request for 5 takes the last 3, then 2 from the
        // start.
        size_t n = std::min(bytes, m_sources.size() - m_next);
        out.append(m_sources, m_next, n);
        bytes -= n;
        m_next = (m_next + n) % m_sources.size();
    }
}

namespace {

// English letters about as often as in English text.
const char kLetters[] =
    "eeeeeeeeeeeetttttttttaaaaaaaaooooooooiiiiiiinnnnnnnssssssshhhhhhrrrrrrdddd"
    "llllcccuuummmwwffggyyppbbvkjxqz";

const char* const kSuffixes[] = {"s", "es", "ed", "ing", "ly", "er", "ies", "or", "ves"};

// Weights count against their sum, 1012, so a plain space follows about 69 words in 100.
struct Separator {
    unsigned weight;
    const char* text;
    bool endsSentence;
};
const Separator kSeparators[] = {
    {700, " ", false},   {80, ", ", false},     {50, ". ", true},       {40, "\n", false},
    {12, "  ", false},   {6, "    ", false},    {4, "        ", false}, {20, "-", false},
    {20, "'", false},    {12, ".\n\n", true},   {8, "; ", false},       {8, ": ", false},
    {6, " (", false},    {6, ") ", false},      {6, " \"", false},      {6, "\" ", false},
    {4, " & ", false},   {3, " <", false},      {3, "> ", false},       {4, "? ", true},
    {6, " 1984 ", false}, {4, " 42, ", false},  {2, "\t", false},       {2, " -- ", false},
};

}  // namespace

// zipf favours low indexes, so the closing sort by length is what makes short words frequent. It
// is stable to keep equal lengths in the order drawn, whatever the library. append needs a
// vocabulary of at least 1.
SyntheticEnglishCorpus::SyntheticEnglishCorpus(size_t vocabulary) : m_random(0x6c65786f72696e01ull) {
    std::unordered_set<std::string> seen;
    seen.reserve(vocabulary * 2);
    const size_t letterCount = sizeof kLetters - 1;
    while (m_words.size() < vocabulary) {
        // Three small draws added together favour middle lengths, from 1 to 12 letters before any
        // suffix.
        size_t length = 1 + m_random.below(5) + m_random.below(6) + m_random.below(3);
        std::string word;
        for (size_t k = 0; k < length; ++k) word += kLetters[m_random.below(letterCount)];
        if (m_random.chance(25)) word += kSuffixes[m_random.below(sizeof kSuffixes / sizeof *kSuffixes)];
        if (seen.insert(word).second) m_words.push_back(word);
    }
    // Frequent words are short, as in every language.
    std::stable_sort(m_words.begin(), m_words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

void SyntheticEnglishCorpus::append(std::string& out, size_t bytes) {
    unsigned totalWeight = 0;
    for (const Separator& s : kSeparators) totalWeight += s.weight;
    size_t goal = out.size() + bytes;
    while (out.size() < goal) {
        const std::string& word = m_words[m_random.zipf(m_words.size())];
        size_t at = out.size();
        out += word;
        if (m_random.chance(1)) {
            for (size_t k = at; k < out.size(); ++k) out[k] = static_cast<char>(out[k] - 'a' + 'A');
        } else if (m_sentenceStart || m_random.chance(3)) {
            out[at] = static_cast<char>(out[at] - 'a' + 'A');
        }
        // A pick of 790 is 90 after the space and 10 after the comma, below the 50 of the full
        // stop, so that one is written and the next word gets a capital.
        unsigned pick = static_cast<unsigned>(m_random.below(totalWeight));
        for (const Separator& s : kSeparators) {
            if (pick < s.weight) {
                out += s.text;
                m_sentenceStart = s.endsSentence;
                break;
            }
            pick -= s.weight;
        }
    }
}

namespace {

// English words as they turn up in Chinese texts: school words, inflected
// forms, names and abbreviations.
const char* const kEnglishInChinese[] = {
    "the", "and", "English", "test", "students", "teacher", "reading", "writing", "listening",
    "vocabulary", "words", "lesson", "unit", "book", "books", "exam", "CET", "IELTS", "TOEFL",
    "Beijing", "Shanghai", "China", "computer", "internet", "email", "software", "download",
    "Windows", "Microsoft", "Apple", "iPhone", "WiFi", "app", "online", "video", "music",
    "studied", "studies", "happily", "quickly", "running", "played", "stopped", "bigger",
    "teachers", "actor", "visitor", "making", "leaves", "knives", "boxes", "goes", "OK", "Hello",
    "world", "university", "college", "professor", "homework", "practice", "grammar", "sentence",
    "paragraph", "essay", "translation", "dictionary", "pronunciation", "abandon", "ability",
    "absolute", "academic", "accelerate", "accompany", "accomplish", "accumulate", "accurate",
    "achievement", "acknowledge", "acquire", "adequate", "adjust", "administration", "advocate",
    "PM", "AM", "USB", "CPU", "AI", "GDP", "NBA", "CEO", "DNA", "km", "kg", "cm", "Mr", "Mrs",
    "Dr", "New", "York", "London", "Harry", "Potter", "Tom", "Mary", "Jack", "Lucy",
};
const size_t kEnglishCount = sizeof kEnglishInChinese / sizeof *kEnglishInChinese;

// Common full-width punctuation in GBK: ， 。 、 ： ； “ ” （ ） ！ ？
const uint16_t kPunctuation[] = {0xA3AC, 0xA1A3, 0xA1A2, 0xA3BA, 0xA3BB, 0xA1B0,
                                 0xA1B1, 0xA3A8, 0xA3A9, 0xA3A1, 0xA3BF};

// The lead byte goes first whatever the machine's byte order: 0xA3AC becomes A3, then AC.
void appendPair(std::string& out, uint16_t code) {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

}  // namespace

GbkChineseCorpus::GbkChineseCorpus() : m_random(0x6c65786f72696e03ull) {
    // The first level of GB2312: the 3755 common characters, rows 0xB0 to 0xD7.
    for (unsigned lead = 0xB0; lead <= 0xD7; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
            if (!(lead == 0xD7 && trail > 0xF9)) m_hanzi.push_back(static_cast<uint16_t>(lead << 8 | trail));
    // Ranks are indexes into this list: unshuffled, the frequent characters would be those with
    // the lowest codes.
    for (size_t i = m_hanzi.size() - 1; i > 0; --i) std::swap(m_hanzi[i], m_hanzi[m_random.below(i + 1)]);
}

void GbkChineseCorpus::appendHanzi(std::string& out) {
    if (m_random.chance(2)) {
        // A character of GBK's extension: its second byte may be an ASCII
        // letter, which then joins an English word beside it.
        unsigned lead = 0x81 + static_cast<unsigned>(m_random.below(0xA0 - 0x81 + 1));
        unsigned trail = 0x40 + static_cast<unsigned>(m_random.below(0xFE - 0x40 + 1));
        // GBK has no second byte 0x7F.
        if (trail == 0x7F) trail = 0x80;
        appendPair(out, static_cast<uint16_t>(lead << 8 | trail));
    } else {
        appendPair(out, m_hanzi[m_random.zipf(m_hanzi.size())]);
    }
    m_lineLength += 2;
}

void GbkChineseCorpus::appendEnglish(std::string& out) {
    bool spaced = m_random.chance(50);
    if (spaced) out += ' ';
    size_t words = 1 + (m_random.chance(20) ? m_random.below(3) : 0);
    for (size_t k = 0; k < words; ++k) {
        if (k) out += ' ';
        const char* word = kEnglishInChinese[m_random.zipf(kEnglishCount)];
        out += word;
        // An estimate, the same with or without spaces: "test" adds 5 whether it takes 4 bytes or
        // 6.
        m_lineLength += std::strlen(word) + 1;
    }
    if (spaced) out += ' ';
}

void GbkChineseCorpus::append(std::string& out, size_t bytes) {
    size_t goal = out.size() + bytes;
    while (out.size() < goal) {
        // The shares are of draws, not bytes: 80 in 100 are Chinese characters, 8 punctuation, 9
        // English, 2 numbers and 1 an ASCII sign. A piece is written whole, so the text never ends
        // inside a two-byte character.
        unsigned pick = static_cast<unsigned>(m_random.below(100));
        if (pick < 80) {
            appendHanzi(out);
        } else if (pick < 88) {
            appendPair(out, kPunctuation[m_random.below(sizeof kPunctuation / sizeof *kPunctuation)]);
            m_lineLength += 2;
        } else if (pick < 97) {
            appendEnglish(out);
        } else if (pick < 99) {
            out += std::to_string(m_random.below(2100));
            m_lineLength += 4;
        } else {
            out += "\"&<>()"[m_random.below(6)];
            m_lineLength += 1;
        }
        // The limit is drawn afresh after each piece, from 40 to 99: a line of 40 or less goes on,
        // and one that reaches 100 ends at once.
        if (m_lineLength > 40 + m_random.below(60)) {
            out += m_random.chance(10) ? "\r\n\r\n" : "\r\n";
            m_lineLength = 0;
        }
    }
}
