#include "grading/grade_text.h"

#include <cstring>
#include <string>
#include <vector>

#include "grading/listed_word.h"
#include "grading/word_table.h"
#include "text/file_identity.h"
#include "text/text_file.h"

namespace {

enum WordClass { kLevel4 = 0, kLevel6 = 1, kOther = 2 };
const int kOutputCount = 4;  // level-4, level-6, other, HTML
const int kHtml = 3;

// What each byte does on the page. Letters build words; the rest are written.
enum ByteKind : unsigned char { kCopy, kLetter, kSpace, kLineFeed, kEscape };

struct ByteKinds {
    ByteKind kind[256];
    ByteKinds() {
        for (int b = 0; b < 256; ++b) kind[b] = kCopy;
        for (int b = 'A'; b <= 'Z'; ++b) kind[b] = kind[b + ('a' - 'A')] = kLetter;
        kind[0x20] = kSpace;                                          // ' '
        kind[0x0A] = kLineFeed;                                       // '\n'
        kind[0x22] = kind[0x26] = kind[0x3C] = kind[0x3E] = kEscape;  // '"' '&' '<' '>'
    }
};
const ByteKinds kBytes;

const char* escapeOf(unsigned char b) {
    switch (b) {
        case '"': return "&quot;";
        case '&': return "&amp;";
        case '<': return "&lt;";
        default: return "&gt;";
    }
}

class GradingPass {
public:
    GradingPass(TextWriter& page, const SortedStringList& level4, const SortedStringList& level6)
        : m_page(page), m_level4(level4), m_level6(level6), m_pendingSpaces(0) {}

    void take(const unsigned char* data, size_t size) {
        size_t i = 0;
        while (i < size) {
            unsigned char b = data[i];
            ByteKind kind = kBytes.kind[b];
            if (kind == kLetter) {
                if (m_pendingSpaces) flushSpaces();
                size_t end = i + 1;
                while (end < size && kBytes.kind[data[end]] == kLetter) ++end;
                m_word.append(reinterpret_cast<const char*>(data + i), end - i);
                i = end;
                continue;
            }
            if (!m_word.empty()) finishWord();
            if (kind == kSpace) {
                ++m_pendingSpaces;
                ++i;
                continue;
            }
            if (m_pendingSpaces) flushSpaces();
            if (kind == kCopy) {
                size_t end = i + 1;
                while (end < size && kBytes.kind[data[end]] == kCopy) ++end;
                m_page.write(reinterpret_cast<const char*>(data + i), end - i);
                i = end;
                continue;
            }
            m_page.write(kind == kLineFeed ? "<br>\n" : escapeOf(b));
            ++i;
        }
    }

    // The end of the input is no byte of the text: it only finishes what is open.
    void finish() {
        if (m_pendingSpaces) flushSpaces();
        if (!m_word.empty()) finishWord();
    }

    const WordTable& words() const { return m_words; }

private:
    // One space stays a space; a run of two or more becomes as many &nbsp;.
    void flushSpaces() {
        if (m_pendingSpaces == 1)
            m_page.put(' ');
        else
            for (size_t n = 0; n < m_pendingSpaces; ++n) m_page.write("&nbsp;", 6);
        m_pendingSpaces = 0;
    }

    void finishWord() {
        m_lower.assign(m_word);
        for (char& c : m_lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        uint64_t hash = WordTable::hashOf(m_lower.data(), m_lower.size());
        int wordClass = m_words.find(m_lower.data(), m_lower.size(), hash);
        if (wordClass < 0) {
            wordClass = classify(m_lower.c_str());
            m_words.add(m_lower.data(), m_lower.size(), hash, wordClass);
        }
        if (wordClass == kLevel4) {
            m_page.write(m_word.data(), m_word.size());
        } else {
            m_page.write(wordClass == kLevel6 ? "<font color='#008000'>" : "<font color='#ff0000'>");
            m_page.write(m_word.data(), m_word.size());
            m_page.write("</font>", 7);
        }
        m_word.clear();
    }

    int classify(const char* lower) const {
        if (isListedWord(lower, m_level4)) return kLevel4;
        if (isListedWord(lower, m_level6)) return kLevel6;
        return kOther;
    }

    TextWriter& m_page;
    const SortedStringList& m_level4;
    const SortedStringList& m_level6;
    WordTable m_words;
    std::string m_word;   // the current word, in the case it has in the text
    std::string m_lower;  // its lower-cased copy
    size_t m_pendingSpaces;
};

// Whether any output is the input file or the same file as an earlier output,
// asked of the file system before anything is created or truncated.
bool outputsClash(const TextReader& input, const char* const* outputs) {
    FileIdentity seen[1 + kOutputCount];
    int known = 0;
    if (identifyOpenFile(input.file(), seen[known])) ++known;
    for (int k = 0; k < kOutputCount; ++k) {
        FileIdentity id;
        if (!identifyPath(outputs[k], id)) continue;  // it does not exist yet
        for (int j = 0; j < known; ++j)
            if (seen[j] == id) return true;
        seen[known++] = id;
    }
    return false;
}

bool closeAll(TextWriter* outputs, int count) {
    bool written = true;
    for (int k = 0; k < count; ++k)
        if (outputs[k].isOpen() && !outputs[k].close()) written = false;
    return written;
}

void writeFoundWords(TextWriter& file, const WordTable& words, int wordClass) {
    for (const WordView& word : words.sortedWords(wordClass)) {
        file.write(word.bytes, word.length);
        file.put('\n');
    }
}

}  // namespace

GradeResult gradeText(const char* inputPath, const char* level4OutPath, const char* level6OutPath,
                      const char* otherOutPath, const char* htmlOutPath,
                      const SortedStringList& level4List, const SortedStringList& level6List) {
    TextReader input;
    if (!input.open(inputPath)) return kGradeInputFailed;

    const char* paths[kOutputCount] = {level4OutPath, level6OutPath, otherOutPath, htmlOutPath};
    if (outputsClash(input, paths)) return kGradeOutputFailed;

    // Two outputs that did not exist yet can still be one file under two
    // spellings; that shows only once the first has been created.
    TextWriter outputs[kOutputCount];
    FileIdentity opened[kOutputCount];
    bool known[kOutputCount] = {};
    for (int k = 0; k < kOutputCount; ++k) {
        bool clash = false;
        if (outputs[k].open(paths[k]) && identifyOpenFile(outputs[k].file(), opened[k])) {
            known[k] = true;
            for (int j = 0; j < k; ++j) clash = clash || (known[j] && opened[j] == opened[k]);
        }
        if (!outputs[k].isOpen() || clash) {
            closeAll(outputs, kOutputCount);
            return kGradeOutputFailed;
        }
    }

    GradingPass pass(outputs[kHtml], level4List, level6List);
    const unsigned char* data;
    size_t size;
    while (input.nextBlock(data, size)) pass.take(data, size);
    if (input.failed()) {
        closeAll(outputs, kOutputCount);
        return kGradeInputFailed;
    }
    pass.finish();
    input.close();

    writeFoundWords(outputs[kLevel4], pass.words(), kLevel4);
    writeFoundWords(outputs[kLevel6], pass.words(), kLevel6);
    writeFoundWords(outputs[kOther], pass.words(), kOther);

    bool written = outputs[kHtml].close();
    written = closeAll(outputs, kOutputCount) && written;
    return written ? kGradeDone : kGradeWriteFailed;
}
