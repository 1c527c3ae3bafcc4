#include "report/words_file.h"

#include <algorithm>
#include <string_view>

#include "report/csv_report.h"
#include "report/headwords.h"
#include "text/path_parts.h"
#include "text/word_list.h"

namespace {

const char* const kClassKeys[kWordClasses] = {"level4", "level6", "other"};

}  // namespace

WordsToTeach wordsToTeach(const TextProfile& profile, const SortedStringList& level6List) {
    WordsToTeach taught;
    std::vector<const WordCount*>& forms = taught.forms;
    // Each class's forms gathered by headword (a view: of the list's entry
    // for a level-6 word, of the profile for an other one), in byte order
    // within each; no word is copied. Each class's headwords apart: a
    // level-6 entry and an other word may be spelt alike only under other
    // lists.
    std::vector<std::string_view> level6Headwords;  // a level-6 form's, by its place in the profile
    for (const WordCount& w : profile.words[kLevel6])
        level6Headwords.push_back(level6Headword(w.word, level6List));
    const WordCount* level6First = profile.words[kLevel6].data();
    auto headwordOf = [&](int c, const WordCount* w) {
        // A form the pass graded level 6 has its headword in the list;
        // should the list be another, the form stands for itself.
        if (c == kLevel6) return level6Headwords[static_cast<size_t>(w - level6First)];
        return w->headword.empty() ? w->word : w->headword;
    };
    size_t classStart[kWordClasses + 1] = {};
    for (int c : {kLevel6, kOther}) {
        classStart[c] = forms.size();
        for (const WordCount& w : profile.words[c])
            if (!w.name) forms.push_back(&w);  // names are shown apart, not taught
        std::stable_sort(forms.begin() + static_cast<std::ptrdiff_t>(classStart[c]), forms.end(),
                         [&](const WordCount* a, const WordCount* b) { return headwordOf(c, a) < headwordOf(c, b); });
    }
    classStart[kWordClasses] = forms.size();
    // One word to teach for each run of one headword, its forms the most
    // frequent first (of equal counts, in byte order).
    size_t headwords = 0;
    for (int c : {kLevel6, kOther})
        for (size_t k = classStart[c]; k < classStart[c + 1]; ++k)
            if (k == classStart[c] || headwordOf(c, forms[k]) != headwordOf(c, forms[k - 1])) ++headwords;
    taught.words.reserve(headwords);
    for (int c : {kLevel6, kOther}) {
        for (size_t k = classStart[c], end; k < classStart[c + 1]; k = end) {
            std::string_view headword = headwordOf(c, forms[k]);
            uint64_t count = 0;
            for (end = k; end < classStart[c + 1] && headwordOf(c, forms[end]) == headword; ++end)
                count += forms[end]->count;
            std::stable_sort(forms.begin() + static_cast<std::ptrdiff_t>(k), forms.begin() + static_cast<std::ptrdiff_t>(end),
                             [](const WordCount* a, const WordCount* b) { return a->count > b->count; });
            taught.words.push_back({headword, c, count, FormList(forms.data() + k, end - k)});
        }
    }
    std::sort(taught.words.begin(), taught.words.end(), [](const TaughtWord& a, const TaughtWord& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.wordClass != b.wordClass) return a.wordClass < b.wordClass;
        return a.headword < b.headword;
    });
    return taught;
}

WordsFormat wordsFormatOf(const char* path) {
    if (path && endsInIgnoringCase(path, ".csv")) return WordsFormat::kCsv;
    if (path && endsInIgnoringCase(path, ".tsv")) return WordsFormat::kTsv;
    return WordsFormat::kUnknown;
}

namespace {

void put(std::string_view text, const ByteSink& out) { out(text.data(), text.size()); }

}  // namespace

void writeWordsFile(const std::vector<TaughtWord>& words, WordsFormat format, const ByteSink& out) {
    put("\xEF\xBB\xBF", out);
    if (format == WordsFormat::kTsv) {
        // Words are ASCII letters: no tab or line break to quote.
        for (const TaughtWord& t : words) {
            put(t.headword, out);
            put('\t' + std::to_string(t.count) + "\r\n", out);
        }
        return;
    }
    put("headword,class,count,forms\r\n", out);
    for (const TaughtWord& t : words) {
        // As addCsvField quotes them: the headword, then the forms as one
        // field, "word:count" apart by spaces.
        if (csvFieldNeedsQuotes(t.headword)) {
            put("\"", out);
            putCsvQuoted(t.headword, out);
            put("\"", out);
        } else {
            put(t.headword, out);
        }
        put(std::string(",") + kClassKeys[t.wordClass] + ',' + std::to_string(t.count) + ',', out);
        bool quoted = false;
        for (const WordCount* f : t.forms) quoted = quoted || csvFieldNeedsQuotes(f->word);
        if (quoted) put("\"", out);
        for (size_t k = 0; k < t.forms.size(); ++k) {
            if (k) put(" ", out);
            if (quoted) putCsvQuoted(t.forms[k]->word, out);
            else put(t.forms[k]->word, out);
            put(':' + std::to_string(t.forms[k]->count), out);
        }
        if (quoted) put("\"", out);
        put("\r\n", out);
    }
}

namespace {

const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const size_t kEncodedPiece = 16 * 1024;

}  // namespace

DataAddressWriter::DataAddressWriter(const char* type, ByteSink out) : m_out(std::move(out)) {
    m_encoded = std::string("data:") + type + ";base64,";
    m_encoded.reserve(kEncodedPiece + 4);
}

void DataAddressWriter::write(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        m_pending[m_pendingSize++] = static_cast<unsigned char>(bytes[i]);
        if (m_pendingSize < 3) continue;
        uint32_t n = uint32_t{m_pending[0]} << 16 | uint32_t{m_pending[1]} << 8 | m_pending[2];
        for (int k = 18; k >= 0; k -= 6) m_encoded += kDigits[n >> k & 63];
        m_pendingSize = 0;
        if (m_encoded.size() >= kEncodedPiece) flush();
    }
}

void DataAddressWriter::finish() {
    if (m_pendingSize) {
        uint32_t n = uint32_t{m_pending[0]} << 16;
        if (m_pendingSize > 1) n |= uint32_t{m_pending[1]} << 8;
        m_encoded += kDigits[n >> 18 & 63];
        m_encoded += kDigits[n >> 12 & 63];
        m_encoded += m_pendingSize > 1 ? kDigits[n >> 6 & 63] : '=';
        m_encoded += '=';
        m_pendingSize = 0;
    }
    flush();
}

void DataAddressWriter::flush() {
    m_out(m_encoded.data(), m_encoded.size());
    m_encoded.clear();
}
