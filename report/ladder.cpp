/*
 * Reads the ladder's text, checks it whole and then answers which headword, rung and family base a
 * word has. load() passes the bytes to loadBytes(), which keeps them in m_bytes; parse() cuts them
 * into views and fills three lists in order for binary search: headwords, their forms, and the
 * families of words that are neither. find() goes from headword to form to the suffix rules, and
 * familyOf() builds on it. The results point into what a load replaces, so they must not be kept
 * across another load.
 */
#include "report/ladder.h"

#include <algorithm>
#include <cstring>

#include "grading/listed_word.h"
#include "text/whole_file.h"

namespace {

const char kFormat[] = "lexorin-ladder ";
const char kVersion[] = "2";
const size_t kFields = 8;
const size_t kFamilyFields = 2;

// FNV-1a, 32 bits: the header's checksum of every byte after the header.
uint32_t checksumOf(std::string_view bytes) {
    uint32_t h = 0x811C9DC5u;
    // The bytes are taken as unsigned, so one above 0x7F goes in as 128 to 255; the product wraps
    // at 32 bits, as FNV-1a needs.
    for (unsigned char b : bytes) h = (h ^ b) * 0x01000193u;
    return h;
}

bool isWord(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// A decimal number of at most `digits` digits, nothing else.
bool readNumber(std::string_view s, size_t digits, unsigned long& value) {
    // The limit on digits keeps the sum from overflowing: the largest one asked for is 7, so at
    // most 9999999. Leading zeros pass, and value may be half made when the answer is false.
    if (s.empty() || s.size() > digits) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return true;
}

bool readHex(std::string_view s, uint32_t& value) {
    if (s.size() != 8) return false;
    value = 0;
    for (char c : s) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else
            return false;
        value = value * 16 + d;
    }
    return true;
}

// The tab-separated fields of one line; false when there are not `count`.
bool splitFields(std::string_view line, std::string_view* fields, size_t count) {
    size_t n = 0;
    size_t start = 0;
    // The step at i == line.size() closes the last field, which no tab follows: seven tabs make
    // eight fields, empty ones included. The count is tested before each write, so extra tabs
    // cannot run past the caller's array.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            if (n == count) return false;
            fields[n++] = line.substr(start, i - start);
            start = i + 1;
        }
    }
    return n == count;
}

struct ByHeadword {
    bool operator()(const LadderEntry& e, std::string_view w) const { return e.headword < w; }
};

struct FormSearch {
    const Ladder* ladder;
    const LadderEntry* found;
};

bool isHeadword(const char* candidate, void* context) {
    FormSearch& search = *static_cast<FormSearch*>(context);
    search.found = search.ladder->findHeadword(candidate);
    return search.found != nullptr;
}

using FamilyList = std::vector<std::pair<std::string_view, std::string_view>>;

const std::pair<std::string_view, std::string_view>* findFamily(const FamilyList& families, std::string_view word) {
    auto it = std::lower_bound(families.begin(), families.end(), word,
                               [](const std::pair<std::string_view, std::string_view>& f, std::string_view w) {
                                   return f.first < w;
                               });
    return it != families.end() && it->first == word ? &*it : nullptr;
}

struct FamilySearch {
    const FamilyList* families;
    std::string_view base;
};

bool hasFamily(const char* candidate, void* context) {
    FamilySearch& search = *static_cast<FamilySearch*>(context);
    const auto* found = findFamily(*search.families, candidate);
    if (found) search.base = found->second;
    return found != nullptr;
}

}  // namespace

const char* rungName(Rung rung) {
    switch (rung) {
        case Rung::Junior: return "初中";
        case Rung::Senior: return "高中";
        case Rung::Cet4: return "四级";
        case Rung::Cet6: return "六级";
        case Rung::Kaoyan: return "考研";
        case Rung::IeltsToefl: return "雅思/托福";
        case Rung::Gre: return "GRE";
        case Rung::BeyondGre: return "超出 GRE";
    }
    return "";
}

std::string bandName(uint8_t band) {
    if (band == kOffList) return "off-list";
    if (band >= kBeyond20k) return "20k+";
    return "K" + std::to_string(band);
}

std::string ladderFaultText(LadderFault fault, const std::string& path, size_t line) {
    std::string file = "词典数据文件 " + path;
    switch (fault) {
        case LadderFault::None: return "";
        case LadderFault::Unreadable: return file + " 不存在或无法读取。";
        case LadderFault::NotLadder: return file + " 不是 Lexorin 的词典数据（开头不对）。";
        case LadderFault::Version: return file + " 的格式版本不是本程序能读的版本。";
        case LadderFault::Truncated: return file + " 不完整（被截断），请重新安装。";
        case LadderFault::Damaged: return file + " 已损坏（校验和不符），请重新安装。";
        case LadderFault::BadLine:
            return file + " 第 " + std::to_string(line) + " 行格式错误，请重新安装。";
    }
    return "";
}

bool Ladder::refuse(LadderFault fault, size_t line) {
    m_entries.clear();
    m_forms.clear();
    m_families.clear();
    m_familyCount = 0;
    m_bytes.clear();
    m_fault = fault;
    m_faultLine = line;
    return false;
}

bool Ladder::load(const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) return refuse(LadderFault::Unreadable);
    return loadBytes(std::move(bytes));
}

bool Ladder::loadBytes(std::string bytes) {
    m_entries.clear();
    m_forms.clear();
    m_families.clear();
    m_familyCount = 0;
    m_bytes = std::move(bytes);
    m_fault = LadderFault::None;
    m_faultLine = 0;
    return parse() || (refuse(m_fault, m_faultLine), false);
}

// Header: "lexorin-ladder 2<TAB>headwords<TAB>families<TAB>checksum"
// (checksum: 8 hex digits of FNV-1a over the rest). Then a line a headword:
// headword, rung, band, 音标, part of speech, gloss, forms (space-separated),
// family base, ascending; then a line a family of a word that is no
// headword: word, family base, ascending. A family base is a headword on a
// rung, or two space-separated.
bool Ladder::parse() {
    std::string_view all(m_bytes);
    size_t headerEnd = all.find('\n');
    // With no line end, headerEnd is npos and the header is all there is. That is judged only
    // after the header's fields: a file cut right after a whole header is Truncated, one cut
    // inside the checksum is NotLadder.
    std::string_view header = all.substr(0, headerEnd);
    if (header.compare(0, sizeof kFormat - 1, kFormat) != 0) return refuse(LadderFault::NotLadder);
    // The prefix is 15 bytes, so with the tab at 16 the version is 16 - 15 = 1 byte long. It is
    // judged before the other fields are split, so a version 3 with different fields behind it is
    // told as Version, not NotLadder.
    std::string_view version = header.substr(sizeof kFormat - 1, header.find('\t') - (sizeof kFormat - 1));
    if (version.empty() || version.find_first_not_of("0123456789") != std::string_view::npos)
        return refuse(LadderFault::NotLadder);
    if (version != kVersion) return refuse(LadderFault::Version);
    std::string_view headerFields[4];
    if (!splitFields(header.substr(sizeof kFormat - 1), headerFields, 4))
        return refuse(LadderFault::NotLadder);
    unsigned long count, familyLines;
    uint32_t checksum;
    if (!readNumber(headerFields[1], 7, count) || count == 0 || !readNumber(headerFields[2], 7, familyLines) ||
        !readHex(headerFields[3], checksum))
        return refuse(LadderFault::NotLadder);
    if (headerEnd == std::string_view::npos) return refuse(LadderFault::Truncated);

    std::string_view body = all.substr(headerEnd + 1);
    size_t lines = static_cast<size_t>(std::count(body.begin(), body.end(), '\n'));
    // This comes before the checksum, which a cut file would fail as well: too few lines, or a
    // last line without its end, is told as Truncated and not as Damaged.
    if (lines < count + familyLines || body.empty() || body.back() != '\n') return refuse(LadderFault::Truncated);
    if (checksumOf(body) != checksum) return refuse(LadderFault::Damaged);
    if (lines != count + familyLines) return refuse(LadderFault::BadLine, count + familyLines + 2);

    m_entries.reserve(count);
    m_families.reserve(familyLines);
    size_t at = 0;
    for (size_t lineNumber = 2; lineNumber < count + 2; ++lineNumber) {
        size_t end = body.find('\n', at);
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        std::string_view f[kFields];
        unsigned long rung, band;
        // Each headword must be greater than the last: this bars duplicates and gives the order
        // that findHeadword() searches by.
        if (!splitFields(line, f, kFields) || !isWord(f[0]) ||
            (!m_entries.empty() && !(m_entries.back().headword < f[0])) ||
            !readNumber(f[1], 1, rung) || rung < 1 || rung > kRungCount ||
            !readNumber(f[2], 2, band) || band > kBeyond20k)
            return refuse(LadderFault::BadLine, lineNumber);
        uint32_t index = static_cast<uint32_t>(m_entries.size());
        m_entries.push_back({f[0], static_cast<Rung>(rung), static_cast<uint8_t>(band), f[3], f[4], f[5], f[7]});
        std::string_view forms = f[6];
        // An empty field has no forms. Two spaces in a row leave an empty form, which isWord()
        // refuses.
        while (!forms.empty()) {
            size_t space = forms.find(' ');
            std::string_view form = forms.substr(0, space);
            if (!isWord(form)) return refuse(LadderFault::BadLine, lineNumber);
            m_forms.emplace_back(form, index);
            forms = space == std::string_view::npos ? std::string_view() : forms.substr(space + 1);
        }
    }
    // Runs to the end of the body: the line counts matched above, so these are exactly familyLines
    // lines, and each search for a line end finds one.
    for (size_t lineNumber = count + 2; at < body.size(); ++lineNumber) {
        size_t end = body.find('\n', at);
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        std::string_view f[kFamilyFields];
        if (!splitFields(line, f, kFamilyFields) || !isWord(f[0]) || f[1].empty() ||
            (!m_families.empty() && !(m_families.back().first < f[0])))
            return refuse(LadderFault::BadLine, lineNumber);
        m_families.emplace_back(f[0], f[1]);
    }
    // The forms came in the order of their headwords. Sorted by form, equal ones stand side by
    // side for the test below, and find() can search them by halves.
    std::sort(m_forms.begin(), m_forms.end());
    // A form is given one headword, and is no headword itself: the build
    // chose between its lemmas.
    for (size_t i = 0; i < m_forms.size(); ++i)
        if ((i && m_forms[i - 1].first == m_forms[i].first) || findHeadword(m_forms[i].first))
            return refuse(LadderFault::BadLine, m_forms[i].second + 2);
    // A family is of a word on no rung, and its base is one or two headwords
    // on a rung; a word of the families' lines is no headword nor form.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Checked only now that all headwords are in, as a base can sort after its word: laziness
        // comes before lazy.
        const LadderEntry& e = m_entries[i];
        if (e.family.empty()) continue;
        if (e.rung != Rung::BeyondGre || !familyHolds(e.family)) return refuse(LadderFault::BadLine, i + 2);
        ++m_familyCount;
    }
    for (size_t i = 0; i < m_families.size(); ++i) {
        // familyOf() asks find() first, so a family line for a headword or a form would never be
        // reached.
        std::string_view word = m_families[i].first;
        bool form = std::binary_search(m_forms.begin(), m_forms.end(), std::make_pair(word, uint32_t(0)),
                                       [](const std::pair<std::string_view, uint32_t>& a,
                                          const std::pair<std::string_view, uint32_t>& b) { return a.first < b.first; });
        if (findHeadword(word) || form || !familyHolds(m_families[i].second))
            return refuse(LadderFault::BadLine, count + 2 + i);
        ++m_familyCount;
    }
    return true;
}

// One headword on a rung, or two separated by one space.
bool Ladder::familyHolds(std::string_view family) const {
    // "bed room" is tried as bed and room. A third word would stay in the second part, where its
    // space makes isWord() fail; an empty family fails on its first part.
    size_t space = family.find(' ');
    std::string_view words[2] = {family.substr(0, space),
                                 space == std::string_view::npos ? std::string_view() : family.substr(space + 1)};
    for (int k = 0; k < (space == std::string_view::npos ? 1 : 2); ++k) {
        const LadderEntry* e = isWord(words[k]) ? findHeadword(words[k]) : nullptr;
        if (!e || e->rung == Rung::BeyondGre) return false;
    }
    return true;
}

// A word that find() knows is settled by its entry: on a rung it has no family, beyond GRE it has
// the entry's, which may be empty. The family lines are asked only for other words, first as
// written, then by the suffix rules.
std::string_view Ladder::familyOf(std::string_view word) const {
    if (const LadderEntry* e = find(word)) return e->rung == Rung::BeyondGre ? e->family : std::string_view();
    if (word.empty()) return std::string_view();
    if (const auto* f = findFamily(m_families, word)) return f->second;
    FamilySearch search{&m_families, std::string_view()};
    return tryBaseForms(std::string(word).c_str(), hasFamily, &search) ? search.base : std::string_view();
}

// The harder word decides: a base of one Junior and one Senior word gives Senior. An empty family
// gives Junior, so a caller has to tell that case apart first; a word that is no headword gives
// BeyondGre.
Rung Ladder::familyRung(std::string_view family) const {
    Rung rung = Rung::Junior;
    while (!family.empty()) {
        size_t space = family.find(' ');
        const LadderEntry* e = findHeadword(family.substr(0, space));
        if (!e) return Rung::BeyondGre;
        if (e->rung > rung) rung = e->rung;
        family = space == std::string_view::npos ? std::string_view() : family.substr(space + 1);
    }
    return rung;
}

const LadderEntry* Ladder::findHeadword(std::string_view word) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), word, ByHeadword());
    return it != m_entries.end() && it->headword == word ? &*it : nullptr;
}

// Headwords come first, then listed forms, so an irregular form such as went is answered before a
// suffix rule is tried; parse() has made sure that no form is also a headword.
const LadderEntry* Ladder::find(std::string_view word) const {
    if (const LadderEntry* e = findHeadword(word)) return e;
    auto form = std::lower_bound(m_forms.begin(), m_forms.end(), word,
                                 [](const std::pair<std::string_view, uint32_t>& f, std::string_view w) {
                                     return f.first < w;
                                 });
    if (form != m_forms.end() && form->first == word) return &m_entries[form->second];
    if (word.empty()) return nullptr;
    FormSearch search{this, nullptr};
    return tryBaseForms(std::string(word).c_str(), isHeadword, &search) ? search.found : nullptr;
}
