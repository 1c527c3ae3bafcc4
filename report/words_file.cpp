#include "report/words_file.h"

#include <algorithm>
#include <string_view>

#include "report/csv_report.h"
#include "report/headwords.h"
#include "report/lesson_page.h"
#include "text/path_parts.h"
#include "text/word_list.h"

std::string_view WordsToTeach::headwordAt(uint32_t place) const {
    // A form the pass graded level 6 has its headword in the list; should
    // the list be another, the form stands for itself.
    return place < m_level6Size ? m_level6Headwords[place] : m_graded->otherHeadword(place - m_level6Size);
}

std::string_view WordsToTeach::form(const TaughtWord& t, size_t k) const {
    uint32_t place = m_forms[t.first + k];
    return place < m_level6Size ? m_graded->word(kLevel6, place) : m_graded->word(kOther, place - m_level6Size);
}

uint64_t WordsToTeach::formCount(const TaughtWord& t, size_t k) const {
    uint32_t place = m_forms[t.first + k];
    return place < m_level6Size ? m_graded->count(kLevel6, place) : m_graded->count(kOther, place - m_level6Size);
}

WordsToTeach wordsToTeach(const GradedWords& graded, const SortedStringList& level6List,
                          const ReportReader* reader) {
    WordsToTeach taught;
    taught.m_graded = &graded;
    taught.m_level6Size = graded.size(kLevel6);
    // Each class's forms gathered by headword (a view: of the list's entry
    // for a level-6 word, of the words for an other one), in byte order
    // within each; no word is copied. Each class's headwords apart: a
    // level-6 entry and an other word may be spelt alike only under other
    // lists.
    taught.m_level6Headwords.reserve(graded.size(kLevel6));
    for (size_t k = 0; k < graded.size(kLevel6); ++k)
        taught.m_level6Headwords.push_back(level6Headword(graded.word(kLevel6, k), level6List));
    std::vector<uint32_t>& forms = taught.m_forms;
    forms.reserve(graded.size(kLevel6) + graded.size(kOther));
    auto headwordOf = [&taught](uint32_t place) { return taught.headwordAt(place); };
    // Headwords compared by their place among the other words where they
    // have one: the same order, without reaching for the bytes of each.
    const std::vector<uint32_t>* headPlaces = graded.otherHeadwordPlaces();
    const uint32_t level6Size = static_cast<uint32_t>(taught.m_level6Size);
    auto headwordBefore = [&](uint32_t a, uint32_t b) {
        if (headPlaces && a >= level6Size && b >= level6Size)
            return (*headPlaces)[a - level6Size] < (*headPlaces)[b - level6Size];
        return headwordOf(a) < headwordOf(b);
    };
    auto sameHeadword = [&](uint32_t a, uint32_t b) {
        if (headPlaces && a >= level6Size && b >= level6Size)
            return (*headPlaces)[a - level6Size] == (*headPlaces)[b - level6Size];
        return headwordOf(a) == headwordOf(b);
    };
    auto countOf = [&graded, &taught](uint32_t place) {
        return place < taught.m_level6Size ? graded.count(kLevel6, place)
                                           : graded.count(kOther, place - taught.m_level6Size);
    };
    size_t classStart[kWordClasses + 1] = {};
    for (int c : {kLevel6, kOther}) {
        classStart[c] = forms.size();
        uint32_t first = c == kLevel6 ? 0 : static_cast<uint32_t>(taught.m_level6Size);
        // Names are shown apart, not taught; nor are the words the class knows.
        for (size_t k = 0; k < graded.size(c); ++k)
            if ((c == kLevel6 || !graded.name(k)) && !knownToClass(reader, graded.word(c, k)))
                forms.push_back(first + static_cast<uint32_t>(k));
        std::stable_sort(forms.begin() + static_cast<std::ptrdiff_t>(classStart[c]), forms.end(), headwordBefore);
    }
    classStart[kWordClasses] = forms.size();
    // One word to teach for each run of one headword, its forms the most
    // frequent first (of equal counts, in byte order).
    size_t headwords = 0;
    for (int c : {kLevel6, kOther})
        for (size_t k = classStart[c]; k < classStart[c + 1]; ++k)
            if (k == classStart[c] || !sameHeadword(forms[k], forms[k - 1])) ++headwords;
    taught.words.reserve(headwords);
    for (int c : {kLevel6, kOther}) {
        for (size_t k = classStart[c], end; k < classStart[c + 1]; k = end) {
            uint64_t count = 0;
            for (end = k; end < classStart[c + 1] && sameHeadword(forms[end], forms[k]); ++end)
                count += countOf(forms[end]);
            std::stable_sort(forms.begin() + static_cast<std::ptrdiff_t>(k), forms.begin() + static_cast<std::ptrdiff_t>(end),
                             [&countOf](uint32_t a, uint32_t b) { return countOf(a) > countOf(b); });
            taught.words.push_back({count, static_cast<uint32_t>(k), static_cast<uint32_t>(end - k)});
        }
    }
    std::sort(taught.words.begin(), taught.words.end(), [&](const TaughtWord& a, const TaughtWord& b) {
        if (a.count != b.count) return a.count > b.count;
        uint32_t fa = forms[a.first], fb = forms[b.first];
        bool level6a = fa < level6Size, level6b = fb < level6Size;
        if (level6a != level6b) return level6a;
        return headwordBefore(fa, fb);
    });
    return taught;
}

WordsFormat wordsFormatOf(const char* path) {
    if (path && endsInIgnoringCase(path, ".csv")) return WordsFormat::kCsv;
    if (path && endsInIgnoringCase(path, ".tsv")) return WordsFormat::kTsv;
    if (path && (endsInIgnoringCase(path, ".htm") || endsInIgnoringCase(path, ".html"))) return WordsFormat::kHtml;
    return WordsFormat::kUnknown;
}

namespace {

void put(std::string_view text, const ByteSink& out) { out(text.data(), text.size()); }

// Whether a spreadsheet would take a field that begins so for a formula: it
// then gets a "'" before it, as the CSV report's names do.
bool formulaLike(std::string_view field) { return !field.empty() && std::string_view("=+-@").find(field[0]) != std::string_view::npos; }

// A field as addCsvField quotes it, the quotes only where it needs them.
void putField(std::string_view field, const ByteSink& out) {
    if (formulaLike(field)) put("'", out);
    if (!csvFieldNeedsQuotes(field)) return put(field, out);
    put("\"", out);
    putCsvQuoted(field, out);
    put("\"", out);
}

// The sentence with its word in 【】, to `out` as `piece` takes each part.
template <typename Put>
void markedSentence(const Lesson& lesson, const LessonWord& w, const Put& piece) {
    std::string_view s = lesson.sentence(w);
    piece(s.substr(0, w.markAt));
    piece("【");
    piece(s.substr(w.markAt, w.markSize));
    piece("】");
    piece(s.substr(w.markAt + w.markSize));
}

void writeCsv(const Lesson& lesson, size_t most, const ByteSink& out) {
    put("\xEF\xBB\xBF词头,音标,词性,释义,级别,词频段,次数,例句,词形\r\n", out);
    for (size_t k = 0; k < lesson.words.size() && k < most; ++k) {
        const LessonWord& w = lesson.words[k];
        putField(w.headword, out);
        for (std::string_view field : {w.phonetic(), w.partOfSpeech(), w.gloss()}) {
            put(",", out);
            putField(field, out);
        }
        put(std::string(",") + rungName(w.rung) + "," + lessonBandName(w.band()) + "," + std::to_string(w.count) + ",", out);
        if (w.sentenceSize) {
            put("\"", out);  // a sentence has commas, often enough
            if (formulaLike(lesson.sentence(w))) put("'", out);  // a text's line may begin "- " or "="
            markedSentence(lesson, w, [&out](std::string_view part) { putCsvQuoted(part, out); });
            put("\"", out);
        }
        put(",", out);
        // The forms as one field, "word:count" apart by spaces.
        bool quoted = false;
        for (size_t k = 0; k < w.forms; ++k) quoted = quoted || csvFieldNeedsQuotes(lesson.form(w, k));
        if (quoted) put("\"", out);
        for (size_t k = 0; k < w.forms; ++k) {
            if (k) put(" ", out);
            if (quoted) putCsvQuoted(lesson.form(w, k), out);
            else put(lesson.form(w, k), out);
            put(':' + std::to_string(lesson.formCount(w, k)), out);
        }
        if (quoted) put("\"", out);
        put("\r\n", out);
    }
}

// Anki reads a tab between the fields and a line a card; a field that began
// with a quote would be read as quoted. The words are letters, the
// sentences hold no tab or line end (their spaces are one each), and the
// dictionary's fields none either.
void writeTsv(const Lesson& lesson, size_t most, const ByteSink& out) {
    put("\xEF\xBB\xBF", out);
    for (size_t k = 0; k < lesson.words.size() && k < most; ++k) {
        const LessonWord& w = lesson.words[k];
        put(w.headword, out);
        if (w.sentenceSize) {
            put(" — ", out);
            markedSentence(lesson, w, [&out](std::string_view part) { put(part, out); });
        }
        put("\t", out);
        std::string back;
        if (!w.phonetic().empty()) back += "/" + std::string(w.phonetic()) + "/";
        for (std::string_view part : {w.partOfSpeech(), w.gloss()}) {
            if (part.empty()) continue;
            if (!back.empty()) back += ' ';
            back += part;
        }
        put(back + "\r\n", out);
    }
}

}  // namespace


void writeWordsFile(const Lesson& lesson, WordsFormat format, const std::string& title, const ByteSink& out, size_t most) {
    if (format == WordsFormat::kTsv) writeTsv(lesson, most, out);
    else if (format == WordsFormat::kHtml) writeLessonPage(lesson, title, out, most);
    else writeCsv(lesson, most, out);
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
