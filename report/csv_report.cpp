#include "report/csv_report.h"

#include "report/left_out.h"
#include "report/reader_level.h"
#include "report/utf8_text.h"
#include "report/verdict.h"

bool csvFieldNeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

void putCsvQuoted(std::string_view piece, const ByteSink& out) {
    size_t from = 0;
    for (size_t quote; (quote = piece.find('"', from)) != std::string_view::npos; from = quote + 1)
        out(piece.data() + from, quote + 1 - from), out("\"", 1);
    out(piece.data() + from, piece.size() - from);
}

void addCsvField(std::string& row, const std::string& field) {
    if (!csvFieldNeedsQuotes(field)) {
        row += field;
        return;
    }
    row += '"';
    putCsvQuoted(field, [&row](const char* bytes, size_t size) { row.append(bytes, size); });
    row += '"';
}

namespace {

// The bytes of the file as they are: rows end in CR LF, and a line feed
// inside a quoted name stays one line feed.
const char kRowEnd[] = "\r\n";

// A name is UTF-8, each bad sequence replaced as the JSON report replaces it.
// A name that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@", a tab or a CR) gets a "'" before it, which the spreadsheet
// shows as text and does not evaluate.
void addName(std::string& row, const std::string& name) {
    std::string field = utf8OrReplaced(name);
    if (!field.empty() && std::string("=+-@\t\r").find(field[0]) != std::string::npos) field.insert(0, "'");
    addCsvField(row, field);
}

// Tenths of a percent as a percent with one decimal; empty when there is none.
std::string percent(int64_t permille) {
    if (permille < 0) return std::string();
    return std::to_string(permille / 10) + '.' + std::to_string(permille % 10);
}

// The bands in the order of their columns: K1 to K20, 20k+, off-list.
const uint8_t kBandColumns[kBandCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, 16, 17, 18, 19, 20, kBeyond20k, kOffList};

// A band's columns' stem: "k1" … "k20", "k20plus", "offlist".
std::string bandColumn(uint8_t band) {
    if (band == kOffList) return "offlist";
    if (band == kBeyond20k) return "k20plus";
    return "k" + std::to_string(band);
}

void addRow(std::string& out, const std::string& name, const TextProfile& p, bool readerColumns) {
    addName(out, name);
    for (uint64_t n : {p.bytes, p.tokens, p.types, p.classes[kLevel4].tokens, p.classes[kLevel4].types,
                       p.classes[kLevel6].tokens, p.classes[kLevel6].types, p.classes[kOther].tokens,
                       p.classes[kOther].types, p.names.tokens, p.names.types}) {
        out += ',';
        out += std::to_string(n);
    }
    out += ',' + percent(level4Permille(p)) + ',' + percent(knownPermille(p));
    for (uint64_t n : {p.acronyms.tokens, p.acronyms.types, p.abbreviations.tokens, p.abbreviations.types}) {
        out += ',';
        out += std::to_string(n);
    }
    for (uint64_t n : p.skipped) {
        out += ',';
        out += std::to_string(n);
    }
    // The band and the reader in the words of the pages, for the teacher who
    // reads the sheet (the JSON keeps its keys for scripts).
    Verdict v = verdictOf(p);
    out += ',' + std::to_string(p.otherCharacters) + ',' + bandMark(v);
    if (!readerColumns) {
        out += kRowEnd;
        return;
    }
    // The reader's columns, empty where the rungs are not counted.
    out += ',' + std::string(p.rungsCounted ? readerName(p.reader) : "") + ',' +
           (p.rungsCounted ? percent(verdictPermille(p)) : std::string());
    RungFigures figures = rungFiguresOf(p);
    for (int r = static_cast<int>(kFirstReader); r <= static_cast<int>(kLastReader); ++r)
        out += ',' + (p.rungsCounted ? percent(readerPermille(figures, static_cast<Rung>(r))) : std::string());
    out += ',';
    addCsvField(out, readerHeadline(p));
    out += ',';
    addCsvField(out, readerAnswer(p, v));
    for (uint8_t band : kBandColumns)
        out += ',' + std::to_string(p.bands[band].tokens) + ',' + std::to_string(p.bands[band].types);
    out += kRowEnd;
}

}  // namespace

std::string csvReport(const std::vector<TextProfile>& texts, const TextProfile& total,
                      const std::vector<FailedText>& failed) {
    std::string out = "\xEF\xBB\xBF";
    out += "name,bytes,tokens,types,level4_tokens,level4_types,level6_tokens,level6_types,"
           "other_tokens,other_types,names_tokens,names_types,level4_coverage,known_coverage,"
           "acronyms_tokens,acronyms_types,abbreviations_tokens,abbreviations_types";
    for (const SkippedLook& kind : kSkippedLooks) out += std::string(",skipped_") + kind.key;
    out += ",other_characters,verdict";
    // The reader's columns where the rungs were counted (a report made
    // with the exam ladder: every report the programs write).
    const bool readerColumns = total.rungsCounted;
    if (readerColumns) {
        out += ",reader,reader_coverage";
        for (int r = static_cast<int>(kFirstReader); r <= static_cast<int>(kLastReader); ++r)
            out += std::string(",") + readerKey(static_cast<Rung>(r)) + "_coverage";
        out += ",headline,answer";
        for (uint8_t band : kBandColumns) out += ',' + bandColumn(band) + "_tokens," + bandColumn(band) + "_types";
    }
    out += kRowEnd;
    for (const TextProfile& text : texts) addRow(out, text.name, text, readerColumns);
    addRow(out, "total", total, readerColumns);
    if (failed.empty()) return out;
    out += kRowEnd;
    out += "failed,reason";
    out += kRowEnd;
    for (const FailedText& text : failed) {
        addName(out, text.name);
        out += ',';
        addName(out, text.reason);
        out += kRowEnd;
    }
    return out;
}
