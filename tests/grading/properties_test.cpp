// Properties of whole grading runs on random texts made with fixed seeds, with
// the shipped word lists: the found-word files hold exactly the distinct words
// of the text, and the HTML page gives the text back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "grading/listed_word.h"
#include "tests/reference_model.h"
#include "tests/test_files.h"
#include "text/text_file.h"
#include "text/word_list.h"
#include "text/guarded_files.h"

namespace {

struct ShippedLists {
    SortedStringList level4;
    SortedStringList level6;
    std::vector<std::string> words;  // every entry of both, to build texts from
    ShippedLists() {
        EXPECT_TRUE(loadWordList(level4, sourcePath("data/Grade_4.txt").c_str()));
        EXPECT_TRUE(loadWordList(level6, sourcePath("data/Grade_6.txt").c_str()));
        for (const SortedStringList* list : {&level4, &level6})
            for (uint32_t i = 0; i < list->count; ++i)
                if (list->at(i)->text()) words.push_back(list->at(i)->text());
    }
};

const ShippedLists& shippedLists() {
    static const ShippedLists lists;
    return lists;
}

// Random texts of words and the bytes between them that matter: spaces and runs
// of them, every line-end shape, tabs, the four escaped bytes, the apostrophe
// and hyphen, NUL, digits and GBK-like high bytes; with 0x1A now and then.
class TextMaker {
public:
    explicit TextMaker(uint32_t seed) : m_random(seed) {}

    std::string make(size_t pieces, bool mayEndEarly = true) {
        std::string text;
        for (size_t i = 0; i < pieces; ++i) text += pick(4) ? word() : separator();
        if (mayEndEarly && pick(8) == 0) text.insert(pick(text.size() + 1), 1, '\x1A');
        return text;
    }

private:
    size_t pick(size_t n) { return static_cast<size_t>(m_random() % n); }

    std::string word() {
        const std::vector<std::string>& words = shippedLists().words;
        static const char* const kEndings[] = {"", "", "", "s", "es", "ed", "ing", "ly", "er", "or"};
        std::string w;
        if (pick(6) == 0) {
            for (size_t n = 1 + pick(12); n; --n) w += static_cast<char>('a' + pick(26));
        } else {
            w = words[pick(words.size())] + kEndings[pick(10)];
        }
        switch (pick(5)) {
            case 0: w[0] = static_cast<char>(w[0] & ~0x20); break;  // Capitalised
            case 1:
                for (char& c : w) c = static_cast<char>(c & ~0x20);  // ALL CAPS
                break;
            case 2:
                for (char& c : w)
                    if (pick(2)) c = static_cast<char>(c ^ 0x20);  // mIxEd
                break;
            default: break;
        }
        return w;
    }

    std::string separator() {
        static const char* const kSeparators[] = {
            " ", " ", " ", "  ", "   ", "\n", "\r\n", "\r", "\r\r\n", "\n\r", "\t", ",", ". ",
            "'", "-", "\"", "&", "<", ">", "&amp;", "<br>", "123", "_", "\xb2\xe2", "\xff", " \n"};
        if (pick(40) == 0) return std::string(1, '\0');
        return kSeparators[pick(sizeof kSeparators / sizeof kSeparators[0])];
    }

    std::mt19937 m_random;
};

struct Outputs {
    std::string found[3];  // level-4, level-6, other: as written, LF line ends
    std::string page;
    // What the run counted, handed to a counted output.
    uint64_t bytes = 0;
    std::map<std::string, uint64_t> counts[3];
};

// Grades `input` in a scratch folder and gives the outputs read back through
// their line ends: every LF on disk must have its CR.
Outputs gradeAndReadBack(const std::string& input) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), input);
    const char* names[] = {"l4.txt", "l6.txt", "other.txt", "page.htm"};
    std::string paths[4];
    for (int k = 0; k < 4; ++k) paths[k] = dir.file(names[k]);
    const ShippedLists& lists = shippedLists();
    Outputs out;
    std::string countsPath = dir.file("counts.txt");
    CountedOutput counted;
    counted.path = countsPath.c_str();
    counted.write = [&out](TextWriter&, const TextCounts& counts) {
        out.bytes = counts.bytes;
        for (int c = 0; c < 3; ++c)
            for (const WordView& w : counts.words[c]) out.counts[c][std::string(w.bytes, w.length)] = w.count;
        return true;
    };
    EXPECT_EQ(gradeText(dir.file("in.txt").c_str(), paths[0].c_str(), paths[1].c_str(),
                        paths[2].c_str(), paths[3].c_str(), lists.level4, lists.level6, WordListFiles(), &counted),
              kGradeDone);
    for (int k = 0; k < 4; ++k) {
        std::string& written = k < 3 ? out.found[k] : out.page;
        EXPECT_TRUE(reference::undoLineEnds(readBytes(paths[k]), written)) << names[k] << " has a bare LF";
    }
    return out;
}

void expectFoundWordsAreTheTextsWords(const std::string& input, const Outputs& out) {
    std::string text = reference::readInTextMode(input);
    std::map<std::string, int> fileOf;
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> lines;
        ASSERT_TRUE(reference::splitLines(out.found[k], lines)) << "found-word file " << k;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(i == 0 || lines[i - 1] < lines[i]) << "not ascending: " << lines[i];
            EXPECT_TRUE(fileOf.emplace(lines[i], k).second) << lines[i] << " twice";
        }
    }
    std::set<std::string> words = reference::distinctLowerWords(text);
    std::set<std::string> found;
    for (const auto& entry : fileOf) found.insert(entry.first);
    EXPECT_EQ(found, words);

    const ShippedLists& lists = shippedLists();
    for (const auto& entry : fileOf) {
        const char* word = entry.first.c_str();
        int expected = isListedWord(word, lists.level4) ? 0 : isListedWord(word, lists.level6) ? 1 : 2;
        EXPECT_EQ(entry.second, expected) << word;
    }
}

// Each distinct word's count is how often it stands in the text, in any case,
// under the class of the found-word file that holds it.
void expectCountsAreTheTexts(const std::string& input, const Outputs& out) {
    std::string text = reference::readInTextMode(input);
    EXPECT_EQ(out.bytes, text.size());
    std::map<std::string, uint64_t> occurrences;
    for (const std::string& word : reference::letterRuns(text)) ++occurrences[reference::lowered(word)];
    std::map<std::string, uint64_t> counted;
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> lines;
        ASSERT_TRUE(reference::splitLines(out.found[k], lines));
        std::vector<std::string> words;
        for (const auto& entry : out.counts[k]) words.push_back(entry.first);
        EXPECT_EQ(words, lines) << "class " << k;
        counted.insert(out.counts[k].begin(), out.counts[k].end());
    }
    EXPECT_EQ(counted, occurrences);
}

void expectPageGivesTheTextBack(const std::string& input, const Outputs& out) {
    reference::DecodedPage decoded = reference::decodePage(out.page);
    EXPECT_TRUE(decoded.wellFormed) << decoded.problem;
    EXPECT_EQ(decoded.text, reference::readInTextMode(input));
}

TEST(GradingProperties, RandomTexts) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TextMaker maker(seed);
        std::string input = maker.make(seed * 40);
        Outputs out = gradeAndReadBack(input);
        expectFoundWordsAreTheTextsWords(input, out);
        expectPageGivesTheTextBack(input, out);
        expectCountsAreTheTexts(input, out);
    }
}

// Texts larger than the reader's and writers' blocks, so that words, CR LF
// pairs, escapes and runs of spaces fall across the block boundaries.
TEST(GradingProperties, TextsOverManyBlocks) {
    for (uint32_t seed = 1001; seed <= 1002; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TextMaker maker(seed);
        std::string input = maker.make(100000, false);
        ASSERT_GT(input.size(), 2 * TextReader::kBlockSize);
        Outputs out = gradeAndReadBack(input);
        expectFoundWordsAreTheTextsWords(input, out);
        expectPageGivesTheTextBack(input, out);
        expectCountsAreTheTexts(input, out);
    }
}

}  // namespace
