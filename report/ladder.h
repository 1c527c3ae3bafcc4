// The exam ladder and its dictionary: per headword the lowest exam that lists
// it (初中 to GRE), its 1,000-word frequency band, 音标, part of speech and a
// short Chinese gloss, read from data/ladder.txt (built from ECDICT by
// scripts/ladder/build.py; data/README.md describes it). Only the report
// modes read it; the classic run never does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file's name beside the program, as the word lists lie there.
const char kLadderFileName[] = "ladder.txt";

// Lowest first: a reader at one rung knows the words of every rung below it.
enum class Rung : uint8_t { Junior = 1, Senior, Cet4, Cet6, Kaoyan, IeltsToefl, Gre, BeyondGre };
const int kRungCount = 8;

// "初中", "高中", "四级", "六级", "考研", "雅思/托福", "GRE", "超出 GRE".
const char* rungName(Rung rung);

// The 1,000-word band by frequency rank: 1 to 20 for K1 to K20 (ranks 1 to
// 1,000 are K1), kBeyond20k past rank 20,000, kOffList with no rank at all.
const uint8_t kOffList = 0;
const uint8_t kBeyond20k = 21;
// The bands by number, off-list (0) first: K1 is 1, 20k+ is kBeyond20k.
const int kBandCount = 22;
// "K1" … "K20", "20k+", "off-list".
std::string bandName(uint8_t band);

// One headword. The views point into the loaded file and live as long as the
// Ladder that gave them; an empty field is one the dictionary lacks.
struct LadderEntry {
    std::string_view headword;
    Rung rung;
    uint8_t band;
    std::string_view phonetic;      // ECDICT's, as written: "'hәumwә:k"
    std::string_view partOfSpeech;  // "n.", "vt. vi.", …
    std::string_view gloss;         // "家庭作业，家里做的工作", at most 24 characters
    // Of a headword on no rung: its family base, whose rung it takes (a
    // headword on a rung: "lazy" for laziness, "bed room" for a compound of
    // two), or empty.
    std::string_view family;
};

// Why a file was refused.
enum class LadderFault {
    None,
    Unreadable,  // missing, or cannot be read
    NotLadder,   // its first line is not this format's
    Version,     // a version of the format this program does not read
    Truncated,   // fewer lines than its header counts, or a last line cut
    Damaged,     // the bytes are not those its header's checksum was made of
    BadLine,     // a line that breaks the format (checksum right: a faulty build)
};

// The refusal as the report modes say it, naming the file: "词典数据文件 … 不完整（被截断）…".
std::string ladderFaultText(LadderFault fault, const std::string& path, size_t line);

class Ladder {
public:
    // Reads the file at `path` (a name of the program's, UTF-8). All or
    // nothing: on a refusal the ladder is left empty and `fault` (and for
    // BadLine `faultLine`, the file's line number) says why.
    bool load(const std::string& path);
    // The same from the file's bytes, for the browser page and the tests.
    bool loadBytes(std::string bytes);

    LadderFault fault() const { return m_fault; }
    size_t faultLine() const { return m_faultLine; }
    bool loaded() const { return !m_entries.empty(); }
    size_t headwordCount() const { return m_entries.size(); }

    // The entry of a lower-case word: the word itself when it is a headword,
    // else the headword ECDICT lists it as a form of (went, children), else
    // the first of its base forms by the word lists' suffix rules that is a
    // headword (books, stopped). Null when none is.
    const LadderEntry* find(std::string_view word) const;
    // The headword alone, as find() reaches it; only when it is one itself.
    const LadderEntry* findHeadword(std::string_view word) const;
    // The family base of a lower-case word on no rung of the ladder: its
    // entry's where find() reaches a headword (laziness, bedrooms), else the
    // families' own of the word or of the first of its base forms by the
    // suffix rules that has one (rescheduled: reschedule). The build chose
    // the families (scripts/ladder/families.py); empty where there is none.
    std::string_view familyOf(std::string_view word) const;
    // The rung a family base gives: its headword's, or the higher of its two
    // words' (a reader knows bedroom who knows bed and room).
    Rung familyRung(std::string_view family) const;
    size_t familyCount() const { return m_familyCount; }

private:
    bool refuse(LadderFault fault, size_t line = 0);
    bool parse();
    bool familyHolds(std::string_view family) const;

    std::string m_bytes;
    std::vector<LadderEntry> m_entries;                         // ascending by headword
    std::vector<std::pair<std::string_view, uint32_t>> m_forms;  // form → entry, ascending
    // The words of no entry that have a family base: word → base, ascending.
    std::vector<std::pair<std::string_view, std::string_view>> m_families;
    size_t m_familyCount = 0;  // of the entries and of m_families
    LadderFault m_fault = LadderFault::None;
    size_t m_faultLine = 0;
};
