#include "report/words_file.h"

#include <algorithm>
#include <map>

#include "report/headwords.h"
#include "report/csv_report.h"
#include "text/path_parts.h"
#include "text/word_list.h"

namespace {

const char* const kClassKeys[kWordClasses] = {"level4", "level6", "other"};

}  // namespace

std::vector<TaughtWord> wordsToTeach(const TextProfile& profile, const SortedStringList& level6List) {
    std::vector<TaughtWord> words;
    std::map<std::string, size_t> byHeadword;
    for (int c : {kLevel6, kOther}) {
        // Each class's headwords apart: a level-6 entry and an other word
        // may be spelt alike only under other lists.
        byHeadword.clear();
        for (const WordCount& w : profile.words[c]) {
            if (w.name) continue;  // names are shown apart, not taught
            // A form the pass graded level 6 has its headword in the list;
            // should the list be another, the form stands for itself.
            std::string headword = c == kLevel6 ? level6Headword(w.word, level6List)
                                                : (w.headword.empty() ? w.word : w.headword);
            auto at = byHeadword.emplace(headword, words.size());
            if (at.second) words.push_back({headword, c, 0, {}});
            TaughtWord& taught = words[at.first->second];
            taught.count += w.count;
            taught.forms.push_back(&w);
        }
    }
    for (TaughtWord& t : words)
        std::stable_sort(t.forms.begin(), t.forms.end(),
                         [](const WordCount* a, const WordCount* b) { return a->count > b->count; });
    std::sort(words.begin(), words.end(), [](const TaughtWord& a, const TaughtWord& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.wordClass != b.wordClass) return a.wordClass < b.wordClass;
        return a.headword < b.headword;
    });
    return words;
}

WordsFormat wordsFormatOf(const char* path) {
    if (path && endsInIgnoringCase(path, ".csv")) return WordsFormat::kCsv;
    if (path && endsInIgnoringCase(path, ".tsv")) return WordsFormat::kTsv;
    return WordsFormat::kUnknown;
}

std::string wordsFile(const std::vector<TaughtWord>& words, WordsFormat format) {
    std::string out = "\xEF\xBB\xBF";
    if (format == WordsFormat::kTsv) {
        // Words are ASCII letters: no tab or line break to quote.
        for (const TaughtWord& t : words) out += t.headword + '\t' + std::to_string(t.count) + "\r\n";
        return out;
    }
    out += "headword,class,count,forms\r\n";
    for (const TaughtWord& t : words) {
        std::string forms;
        for (const WordCount* f : t.forms) forms += (forms.empty() ? "" : " ") + f->word + ':' + std::to_string(f->count);
        addCsvField(out, t.headword);
        out += std::string(",") + kClassKeys[t.wordClass] + ',' + std::to_string(t.count) + ',';
        addCsvField(out, forms);
        out += "\r\n";
    }
    return out;
}

std::string dataAddress(const char* type, const std::string& bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = std::string("data:") + type + ";base64,";
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kDigits[n >> k & 63];
    }
    if (i < bytes.size()) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}
