// The profile report of the command-line program: its figures against what
// the four classic outputs imply, the classic outputs unchanged by it, and
// every way the options can be given wrongly.
#include <gtest/gtest.h>

#include <iconv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "report/reading/read_words.h"
#include "report/reading/text_reading.h"
#include "tests/e2e/program_run.h"
#include "tests/reference_model.h"
#include "tests/test_files.h"
#include "text/word_list.h"

namespace {

typedef std::vector<std::string> Args;
using nlohmann::json;

const char kDone[] = "任务顺利完成！\n";
const char kUsageLine[] = "用法：lexorin [--report 报告文件] [--words 词表文件] 输入文件 四级词汇输出 六级词汇输出 其它词汇输出 Html文件输出\n"
    "      lexorin [--report 报告文件] [--words 词表文件] [--jobs 线程数] --out 输出文件夹 输入文件...\n"
    "      lexorin --merge 合并报告.json 报告.json...\n";
const char* const kClassKeys[] = {"level4", "level6", "other"};
const char* const kOutputNames[] = {"l4.txt", "l6.txt", "other.txt", "page.htm"};

Args fivePaths(const ScratchDir& dir, const std::string& input = "in.txt") {
    Args a = {dir.file(input)};
    for (const char* name : kOutputNames) a.push_back(dir.file(name));
    return a;
}

Args withOptions(Args options, const Args& paths) {
    options.insert(options.end(), paths.begin(), paths.end());
    return options;
}

// What the classic outputs say of a text: the page's words with their
// markup (level-4 words plain, level-6 green, other red), and the three
// found-word files, which must agree with the page.
struct Implied {
    uint64_t tokens[3] = {};
    std::map<std::string, uint64_t> counts[3];
    uint64_t acronymsAndAbbreviations = 0;  // tokens of the reading's other words known apart from names
    // Of the reading: the acronyms' and abbreviations' tokens and types, what
    // it left out by kind, and its other characters.
    uint64_t apart[2][2] = {};
    std::map<std::string, uint64_t> acronyms, abbreviations;
    std::map<std::string, std::string> written;  // of the words the reading writes otherwise
    uint64_t skipped[kSkippedKinds] = {};
    uint64_t otherCharacters = 0;
};

Implied impliedByOutputs(const ScratchDir& dir) {
    Implied implied;
    std::string page;
    EXPECT_TRUE(reference::undoLineEnds(readBytes(dir.file("page.htm")), page));
    reference::DecodedPage decoded = reference::decodePage(page);
    EXPECT_TRUE(decoded.wellFormed) << decoded.problem;
    for (const reference::PageWord& w : decoded.words) {
        ++implied.tokens[w.pageClass];
        ++implied.counts[w.pageClass][reference::lowered(w.word)];
    }
    for (int c = 0; c < 3; ++c) {
        std::string written;
        std::vector<std::string> lines;
        EXPECT_TRUE(reference::undoLineEnds(readBytes(dir.file(kOutputNames[c])), written));
        EXPECT_TRUE(reference::splitLines(written, lines));
        std::vector<std::string> fromPage;
        for (const auto& entry : implied.counts[c]) fromPage.push_back(entry.first);
        EXPECT_EQ(lines, fromPage) << "the found words of class " << c << " and the page disagree";
    }
    return implied;
}

// What the reader's reading of the text as read (CR LF as one byte, up to a
// 0x1A) gives, read whole in one piece on one thread: the report, made in
// pieces on the program's helpers, must give the same. Of the other words,
// `names` are the names.
Implied impliedByReading(const std::string& text, std::map<std::string, uint64_t>& names) {
    static SortedStringList level4, level6;
    static bool loaded = loadWordList(level4, sourcePath("data/Grade_4.txt").c_str()) &&
                         loadWordList(level6, sourcePath("data/Grade_6.txt").c_str());
    EXPECT_TRUE(loaded);
    TextReading reading(1);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    reading.start(bytes, text.size());
    reading.read(0, 0, bytes, text.size());
    reading.finish();
    TextReadingResult result = gradeReading(reading.counts(), level4, level6);
    Implied implied;
    names.clear();
    for (int c = 0; c < 3; ++c)
        for (const ReadWord& w : result.words[c]) {
            implied.tokens[c] += w.count;
            implied.counts[c][w.word] = w.count;
            if (w.kind == ReadWord::kName) names[w.word] = w.count;
            if (w.kind == ReadWord::kAcronym || w.kind == ReadWord::kAbbreviation) {
                implied.acronymsAndAbbreviations += w.count;
                uint64_t* figures = implied.apart[w.kind == ReadWord::kAcronym ? 0 : 1];
                figures[0] += w.count;
                ++figures[1];
                (w.kind == ReadWord::kAcronym ? implied.acronyms : implied.abbreviations)[w.word] = w.count;
            }
            if (!w.written.empty() && w.written != w.word) implied.written[w.word] = w.written;
        }
    for (int k = 0; k < kSkippedKinds; ++k) implied.skipped[k] = result.skipped[k];
    implied.otherCharacters = result.otherCharacters;
    return implied;
}

void expectFigures(const json& figures, const Implied& implied, uint64_t bytes) {
    uint64_t tokens = 0, types = 0;
    for (int c = 0; c < 3; ++c) {
        const json& cls = figures.at(kClassKeys[c]);
        EXPECT_EQ(cls.at("tokens").get<uint64_t>(), implied.tokens[c]) << kClassKeys[c];
        EXPECT_EQ(cls.at("types").get<uint64_t>(), implied.counts[c].size()) << kClassKeys[c];
        std::map<std::string, uint64_t> words;
        for (const auto& item : figures.at("words").at(kClassKeys[c]).items())
            words[item.key()] = item.value().get<uint64_t>();
        EXPECT_EQ(words, implied.counts[c]) << kClassKeys[c];
        tokens += implied.tokens[c];
        types += implied.counts[c].size();
    }
    EXPECT_EQ(figures.at("tokens").get<uint64_t>(), tokens);
    EXPECT_EQ(figures.at("types").get<uint64_t>(), types);
    EXPECT_EQ(figures.at("bytes").get<uint64_t>(), bytes);
}

// Real texts, and what each is as the program reads it: CR LF as one byte, up
// to a 0x1A.
struct Text {
    const char* name;
    std::string bytes;
};

std::vector<Text> realTexts() {
    std::string english = readBytes(sourcePath("data/samples/english.txt"));
    // Spaced out, so that the page of each piece is larger than the text.
    std::string spaced;
    for (char c : english) spaced += c == ' ' ? std::string("   ") : std::string(1, c);
    std::string longText;
    while (longText.size() < (3u << 20)) longText += spaced;
    return {
        {"spaced-out English long enough to be graded in pieces", longText},
        {"English", english},
        {"Chinese in GBK", readBytes(sourcePath("data/samples/chinese_gbk.txt"))},
        {"CR LF line ends", readBytes(sourcePath("tests/fixtures/golden/crlf/input.txt"))},
        {"cut by 0x1A", english.substr(0, english.size() / 2) + "\x1A" + "Unread words after the end mark\n"},
    };
}

// Grades the text, saved as `input`, with a report; gives the report's bytes.
std::string gradeWithReport(const ScratchDir& dir, const Text& text, const std::string& input,
                            const std::string& report) {
    writeBytes(dir.file(input), text.bytes);
    ProgramRun run = runProgram(withOptions({"--report", dir.file(report)}, fivePaths(dir, input)));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
    return readBytes(dir.file(report));
}

TEST(Report, JsonFiguresAreWhatTheReadingOfTheTextGives) {
    for (const Text& text : realTexts()) {
        SCOPED_TRACE(text.name);
        ScratchDir dir;
        json report = json::parse(gradeWithReport(dir, text, "in.txt", "r.json"));
        EXPECT_EQ(report.at("format"), "lexorin-profile");
        EXPECT_EQ(report.at("version"), 3);
        ASSERT_EQ(report.at("texts").size(), 1u);
        const json& entry = report.at("texts").at(0);
        EXPECT_EQ(entry.at("name"), "in.txt");
        impliedByOutputs(dir);  // the classic outputs agree with each other
        // The figures are those of the reader's reading, however the text was cut.
        std::map<std::string, uint64_t> names;
        Implied implied = impliedByReading(reference::readInTextMode(text.bytes), names);
        uint64_t bytes = reference::readInTextMode(text.bytes).size();
        expectFigures(entry, implied, bytes);
        expectFigures(report.at("total"), implied, bytes);
        EXPECT_FALSE(report.at("total").contains("name"));
        // The names: a part of the other words, with their counts.
        uint64_t nameTokens = 0;
        for (const auto& n : names) nameTokens += n.second;
        for (const json* figures : {&entry, static_cast<const json*>(&report.at("total"))}) {
            std::map<std::string, uint64_t> stated;
            for (const auto& item : figures->at("words").at("names").items())
                stated[item.key()] = item.value().get<uint64_t>();
            EXPECT_EQ(stated, names);
            EXPECT_EQ(figures->at("names").at("tokens").get<uint64_t>(), nameTokens);
            EXPECT_EQ(figures->at("names").at("types").get<uint64_t>(), names.size());
        }
    }
}

// The rows of a CSV file as a spreadsheet reads them: a byte order mark, CR LF
// row ends, quoted fields with doubled quotes.
std::vector<std::vector<std::string>> spreadsheetRows(const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(file.compare(0, 3, "\xEF\xBB\xBF"), 0) << "no byte order mark";
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (size_t i = 3; i < file.size(); ++i) {
        char c = file[i];
        if (quoted) {
            if (c == '"' && i + 1 < file.size() && file[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < file.size() && file[i + 1] == '\n') << "a CR without LF";
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && file[i - 1] == '\r') << "a row that does not end in CR LF";
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(row.empty() && field.empty()) << "the last row has no line end";
    return rows;
}

std::string percent(uint64_t part, uint64_t whole) {
    uint64_t permille = (part * 1000 + whole / 2) / whole;
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10);
}

TEST(Report, CsvRowsAreWhatTheReadingOfTheTextGives) {
    for (const Text& text : realTexts()) {
        SCOPED_TRACE(text.name);
        ScratchDir dir;
        // A name with a comma must stay one field; the case of the extension does
        // not matter.
        std::vector<std::vector<std::string>> rows =
            spreadsheetRows(gradeWithReport(dir, text, "in, 1.txt", "Report.CSV"));
        ASSERT_EQ(rows.size(), 3u);
        // The columns, the reader's among them; then each frequency band's tokens
        // and types: K1 to K20, 20k+, off-list.
        std::vector<std::string> header = {"name", "bytes", "tokens", "types", "level4_tokens", "level4_types",
                                           "level6_tokens", "level6_types", "other_tokens", "other_types",
                                           "names_tokens", "names_types", "level4_coverage", "known_coverage",
                                           "acronyms_tokens", "acronyms_types", "abbreviations_tokens",
                                           "abbreviations_types", "skipped_url", "skipped_email", "skipped_code",
                                           "skipped_number", "skipped_letter", "other_characters", "verdict",
                                           "reader", "reader_coverage", "junior_coverage", "senior_coverage",
                                           "cet4_coverage", "cet6_coverage", "kaoyan_coverage", "ielts_coverage",
                                           "gre_coverage", "headline", "answer"};
        for (int k = 1; k <= 22; ++k) {
            std::string band = k == 21 ? "k20plus" : k == 22 ? "offlist" : "k" + std::to_string(k);
            header.push_back(band + "_tokens");
            header.push_back(band + "_types");
        }
        EXPECT_EQ(rows[0], header);
        impliedByOutputs(dir);
        std::map<std::string, uint64_t> names;
        Implied implied = impliedByReading(reference::readInTextMode(text.bytes), names);
        uint64_t tokens = implied.tokens[0] + implied.tokens[1] + implied.tokens[2];
        std::vector<std::string> expected = {
            "in, 1.txt", std::to_string(reference::readInTextMode(text.bytes).size()), std::to_string(tokens),
            std::to_string(implied.counts[0].size() + implied.counts[1].size() + implied.counts[2].size())};
        for (int c = 0; c < 3; ++c) {
            expected.push_back(std::to_string(implied.tokens[c]));
            expected.push_back(std::to_string(implied.counts[c].size()));
        }
        uint64_t nameTokens = 0;
        for (const auto& n : names) nameTokens += n.second;
        expected.push_back(std::to_string(nameTokens));
        expected.push_back(std::to_string(names.size()));
        // Names, acronyms and abbreviations count as known.
        expected.push_back(percent(implied.tokens[0], tokens));
        uint64_t known = implied.tokens[0] + implied.tokens[1] + nameTokens + implied.acronymsAndAbbreviations;
        expected.push_back(percent(known, tokens));
        // The acronyms and abbreviations, what was left out, the other
        // characters; the band by the known share.
        for (const uint64_t* figures : implied.apart)
            for (int k = 0; k < 2; ++k) expected.push_back(std::to_string(figures[k]));
        for (uint64_t n : implied.skipped) expected.push_back(std::to_string(n));
        expected.push_back(std::to_string(implied.otherCharacters));
        // Then the band and the reader's columns: the band by the share the
        // reader (四级 unless asked) knows, which is that rung's coverage.
        for (int row : {1, 2}) {
            ASSERT_EQ(rows[row].size(), expected.size() + 12 + 44);
            expected[0] = row == 1 ? "in, 1.txt" : "total";
            EXPECT_EQ(std::vector<std::string>(rows[row].begin(), rows[row].begin() + expected.size()), expected);
            const std::vector<std::string>& r = rows[row];
            const size_t at = expected.size();
            EXPECT_EQ(r[at + 1], "四级");
            EXPECT_EQ(r[at + 2], r[at + 5]);  // reader_coverage is cet4_coverage
            double share = std::stod(r[at + 2]);
            EXPECT_EQ(r[at], tokens < 100 ? (tokens < implied.otherCharacters ? "英文太少" : "太短")
                             : share >= 98.0 ? "达到 98%"
                             : share >= 95.0 ? "达到 95%"
                                             : "未达 95%");
            for (size_t k = at + 3; k < at + 9; ++k) EXPECT_LE(std::stod(r[k]), std::stod(r[k + 1])) << k;
            EXPECT_EQ(r[at + 10], "四级水平的学生：已认识 " + r[at + 2] + "%");
            EXPECT_EQ(r[at + 11].empty(), tokens < 100);
            // The bands hold every token and type but those of the names,
            // acronyms and abbreviations.
            uint64_t bandTokens = 0, bandTypes = 0;
            for (size_t k = at + 12; k < r.size(); k += 2) {
                bandTokens += std::stoull(r[k]);
                bandTypes += std::stoull(r[k + 1]);
            }
            EXPECT_EQ(bandTokens + std::stoull(r[10]) + std::stoull(r[14]) + std::stoull(r[16]), std::stoull(r[2]));
            EXPECT_EQ(bandTypes + std::stoull(r[11]) + std::stoull(r[15]) + std::stoull(r[17]), std::stoull(r[3]));
            EXPECT_GT(std::stoull(r[at + 12]), 0u) << "no K1 word";
        }
    }
}

TEST(Report, ClassicOutputsAreTheSameWithAndWithoutIt) {
    for (const Text& text : realTexts()) {
        SCOPED_TRACE(text.name);
        ScratchDir plain;
        writeBytes(plain.file("in.txt"), text.bytes);
        ASSERT_EQ(runProgram(fivePaths(plain)).exitCode, 0);
        for (const char* report : {"r.json", "r.csv", "r.htm"}) {
            SCOPED_TRACE(report);
            ScratchDir reported;
            writeBytes(reported.file("in.txt"), text.bytes);
            ASSERT_EQ(runProgram(withOptions({"--report=" + reported.file(report)}, fivePaths(reported))).exitCode, 0);
            for (const char* name : kOutputNames)
                EXPECT_EQ(readBytes(plain.file(name)), readBytes(reported.file(name))) << name;
        }
    }
}

// The part of a report page between two markers.
std::string between(const std::string& page, const std::string& from, const std::string& to) {
    size_t start = page.find(from);
    if (start == std::string::npos) return "(no " + from + ")";
    start += from.size();
    size_t end = page.find(to, start);
    return end == std::string::npos ? "(no " + to + ")" : page.substr(start, end - start);
}

// The coloured text of a report page: its sections joined. Each section but
// the last ends where a line of the classic page ends.
std::string coloredText(const std::string& page, size_t& sections) {
    const std::string from = "<div class=\"text\">", to = "</div>\r\n</details>";
    std::string text;
    sections = 0;
    for (size_t at = page.find(from); at != std::string::npos; at = page.find(from, at)) {
        at += from.size();
        size_t end = page.find(to, at);
        if (end == std::string::npos) return text + "(no " + to + ")";
        if (sections++ && text.compare(text.size() - 6, 6, "<br>\r\n") != 0) return text + "(cut inside a line)";
        text.append(page, at, end - at);
        at = end;
    }
    return text;
}

// GBK to UTF-8 by the C library, each byte that does not convert as U+FFFD.
std::string gbkToUtf8(const std::string& gbk) {
    iconv_t converter = iconv_open("UTF-8", "CP936");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string out;
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    while (inLeft) {
        char buffer[4096];
        char* to = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(converter, &in, &inLeft, &to, &outLeft);
        out.append(buffer, static_cast<size_t>(to - buffer));
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

// The words to teach as the page lists them: each headword with its count
// and, in parentheses, its forms, when it is not the one form found.
struct Listed {
    std::string headword;
    uint64_t count;
    std::vector<std::string> forms;
};

std::vector<Listed> listedWords(const std::string& list) {
    std::vector<Listed> words;
    // A name, an acronym or an abbreviation is shown as the text writes it:
    // its lower case is the word.
    std::regex item("<li(?: class=\"r[1-8]\")?><span class=\"word\">([A-Za-z.']+)</span> <span class=\"count\">([0-9]+)</span>"
                    "(?: <span class=\"forms\">\\(([a-z, ]+)\\)</span>)?</li>");
    for (std::sregex_iterator i(list.begin(), list.end(), item), end; i != end; ++i) {
        Listed w{reference::lowered((*i)[1].str()), std::stoull((*i)[2].str()), {}};
        std::string forms = (*i)[3].matched ? (*i)[3].str() : w.headword;
        for (size_t at = 0; at <= forms.size();) {
            size_t comma = forms.find(", ", at);
            w.forms.push_back(forms.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            at = comma == std::string::npos ? forms.size() + 1 : comma + 2;
        }
        words.push_back(w);
    }
    return words;
}

// Each word of `counts` is a form of one headword listed, whose count is its
// forms' counts added up; the most frequent headword first.
void expectGroupsOf(const std::vector<Listed>& listed, const std::map<std::string, uint64_t>& counts,
                    const std::set<std::string>* headwords) {
    std::map<std::string, uint64_t> forms;
    for (size_t k = 0; k < listed.size(); ++k) {
        uint64_t sum = 0;
        for (const std::string& f : listed[k].forms) {
            EXPECT_TRUE(counts.count(f)) << f;
            sum += counts.count(f) ? counts.at(f) : 0;
            EXPECT_TRUE(forms.emplace(f, 0).second) << f << " listed twice";
        }
        EXPECT_EQ(listed[k].count, sum) << listed[k].headword;
        if (k) { EXPECT_GE(listed[k - 1].count, listed[k].count); }
        if (headwords) { EXPECT_TRUE(headwords->count(listed[k].headword)) << listed[k].headword; }
    }
    EXPECT_EQ(forms.size(), counts.size());
}

// The page's coloured text without the marks of the words that may be names.
std::string withoutNameMarks(std::string text) {
    const std::string mark = " data-name=\"";
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(mark, at)) != std::string::npos;) {
        out.append(text, at, found - at);
        at = text.find('"', found + mark.size()) + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

TEST(Report, HtmlPageShowsTheClassicPageAndWhatItImplies) {
    std::vector<std::string> level6 = reference::wordListEntries(readBytes(sourcePath("data/Grade_6.txt")));
    std::set<std::string> level6Entries(level6.begin(), level6.end());
    for (const Text& text : realTexts()) {
        SCOPED_TRACE(text.name);
        ScratchDir dir;
        std::string page = gradeWithReport(dir, text, "in.txt", "r.htm");
        EXPECT_EQ(page.compare(0, 15, "<!DOCTYPE html>"), 0);
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(page.find("<script"), std::string::npos);
        EXPECT_EQ(page.find("http://www.w3.org/2000/svg"), page.find("http:"));  // no address to fetch
        // and none may be fetched, nor any script run, should the page be made to hold one
        EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                            "style-src 'unsafe-inline';"),
                  std::string::npos);
        EXPECT_EQ(page.find("src="), std::string::npos);

        // The coloured text is the classic page itself, in UTF-8, each other
        // word with a capital marked; the names' marks have a look of their own.
        std::string classic = readBytes(dir.file("page.htm"));
        bool gbk = std::string(text.name).find("GBK") != std::string::npos;
        size_t sections;
        std::string coloured = coloredText(page, sections);
        EXPECT_TRUE(withoutNameMarks(coloured) == (gbk ? gbkToUtf8(classic) : classic));
        // A long one in sections that load one by one, of about kSectionBytes each.
        EXPECT_EQ(sections, classic.size() / (3u << 20) + 1) << classic.size();
        impliedByOutputs(dir);
        std::map<std::string, uint64_t> names;
        Implied implied = impliedByReading(reference::readInTextMode(text.bytes), names);
        // A name's marks in the classic page have their look (a name that the
        // byte rule cuts, as O'Brien, has no mark of its own there).
        for (const auto& n : names) {
            if (coloured.find(" data-name=\"" + n.first + "\">") == std::string::npos) continue;
            EXPECT_NE(page.find(".text font[data-name=\"" + n.first + "\"]"), std::string::npos) << n.first;
        }

        // The figures, and the words to teach, are what the reader's reading
        // gives, the names, acronyms and abbreviations shown apart from the
        // other words (the last two only where the text has any).
        std::map<std::string, uint64_t> others = implied.counts[2];
        uint64_t nameTokens = 0;
        for (const auto& n : names) {
            others.erase(n.first);
            nameTokens += n.second;
        }
        for (const auto* apart : {&implied.acronyms, &implied.abbreviations})
            for (const auto& w : *apart) others.erase(w.first);
        const uint64_t rows[6][2] = {
            {implied.tokens[0], implied.counts[0].size()},
            {implied.tokens[1], implied.counts[1].size()},
            {implied.tokens[2] - nameTokens - implied.apart[0][0] - implied.apart[1][0], others.size()},
            {nameTokens, names.size()},
            {implied.apart[0][0], implied.apart[0][1]},
            {implied.apart[1][0], implied.apart[1][1]}};
        for (int c = 0; c < 6; ++c) {
            std::string row = between(page, "<tr class=\"class" + std::to_string(c) + "\">", "</tr>");
            if (c >= 4 && !rows[c][1]) {
                EXPECT_EQ(row.rfind("(no ", 0), 0u) << row;
                continue;
            }
            std::string tokens = std::to_string(rows[c][0]), types = std::to_string(rows[c][1]);
            EXPECT_NE(row.find("</th><td>" + tokens + "</td>"), std::string::npos) << row;
            EXPECT_NE(row.find("</td><td>" + types + "</td>"), std::string::npos) << row;
        }
        // A list of the words apart: up to the next heading or the section's end.
        auto apartList = [&page](const std::string& from) {
            std::string list = between(page, from, "</section>");
            return list.substr(0, list.find("<h2>"));
        };
        expectGroupsOf(listedWords(between(page, "<h3>六级词汇 ", "<h3>")), implied.counts[1], &level6Entries);
        expectGroupsOf(listedWords(between(page, "<h3>超纲词 ", "<h2>")), others, nullptr);
        expectGroupsOf(listedWords(apartList("<h3>专有名词 ")), names, nullptr);
        if (!implied.acronyms.empty())
            expectGroupsOf(listedWords(apartList("<h3>缩略词 ")), implied.acronyms, nullptr);
        if (!implied.abbreviations.empty())
            expectGroupsOf(listedWords(apartList("<h3>缩写 ")), implied.abbreviations, nullptr);
        // Each shown as the text writes it.
        for (const auto* apart : {&names, &implied.acronyms, &implied.abbreviations})
            for (const auto& w : *apart) {
                auto form = implied.written.find(w.first);
                std::string shown = form == implied.written.end() ? w.first : form->second;
                EXPECT_NE(page.find("<li><span class=\"word\">" + shown + "</span> <span class=\"count\">" +
                                    std::to_string(w.second) + "</span></li>"),
                          std::string::npos)
                    << shown;
            }
        EXPECT_NE(page.find(gbk ? "文本编码 GBK。" : "文本编码 ASCII。"), std::string::npos);
        // What the page tells a teacher, in a teacher's words.
        for (const char* line : {"<p class=\"note\">全文已折叠，点击展开。打印时只打印已展开的部分；如需打印全文，请先展开。</p>",
                                 "<h2>需讲解的词（按出现次数）</h2>", "<p class=\"note\">覆盖率："})
            EXPECT_NE(page.find(line), std::string::npos) << line;
        // A text with words to teach offers them to take away.
        if (page.find("<h3>六级词汇 0 个</h3>") == std::string::npos || page.find("<h3>超纲词 0 个</h3>") == std::string::npos) {
            EXPECT_NE(page.find("\">下载需讲解的词（CSV，用 Excel 打开）</a>"), std::string::npos);
        }
        for (const char* old : {"要教的词", "已知词汇即", "点开即读", "够 9"}) EXPECT_EQ(page.find(old), std::string::npos) << old;
    }
}

// On the English sample: the sample's names, no common word that only starts
// a sentence among them, and known coverage with names past 98%.
TEST(Report, TheSamplesNamesAreNamesAndCountAsKnown) {
    ScratchDir dir;
    Text sample{"English", readBytes(sourcePath("data/samples/english.txt"))};
    json total = json::parse(gradeWithReport(dir, sample, "in.txt", "r.json")).at("total");
    const json& names = total.at("words").at("names");
    for (const char* name : {"margaret", "willow", "tomasz", "osei", "dev"}) EXPECT_TRUE(names.contains(name)) << name;
    // Capitalised only where sentences and lines begin: no name.
    for (const char* common : {"overdue", "teenage", "online"}) EXPECT_FALSE(names.contains(common)) << common;
    ScratchDir other;
    Text starts{"sentence starts", "Overdue books wait.\nOverdue notices go out, said \"Tomasz\". (Teenage readers: "
                                   "Online. Online, said Tomasz."};
    json few = json::parse(gradeWithReport(other, starts, "in.txt", "r.json")).at("total").at("words");
    EXPECT_EQ(few.at("names"), (json{{"tomasz", 2}}));
    EXPECT_EQ(few.at("other").size(), 4u);
    uint64_t known = total.at("level4").at("tokens").get<uint64_t>() + total.at("level6").at("tokens").get<uint64_t>() +
                     total.at("names").at("tokens").get<uint64_t>();
    EXPECT_GE(known * 1000, 980 * total.at("tokens").get<uint64_t>());
}

// The words to teach, as a spreadsheet and a flash-card program read them:
// a headword a line with its forms, their counts those of the JSON report.
TEST(Report, WordsFilesHoldTheLessonByHeadword) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), "Budgets and a budget, budget; zorp zorp Zorp glimt.\nA budget.\n");
    ProgramRun run = runProgram(withOptions({"--report", dir.file("r.json"), "--reader", "初中", "--words", dir.file("w.csv")},
                                            fivePaths(dir, "in.txt")));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    json words = json::parse(readBytes(dir.file("r.json"))).at("total").at("words");
    ASSERT_EQ(words.at("level6").at("budget"), 3) << words;  // the shipped lists hold "budget" at level 6
    // For 初中: budget (高中) and the words of no rung, each with its first sentence.
    EXPECT_EQ(readBytes(dir.file("w.csv")),
              "\xEF\xBB\xBF" "词头,音标,词性,释义,级别,词频段,次数,例句,词形\r\n"
              "budget,'bʌdʒit,n. vi. vt. adj.,预算；编预算；编入预算，安排；廉价的,高中,K2,4,"
              "\"【Budgets】 and a budget, budget; zorp zorp Zorp glimt.\",budget:3 budgets:1\r\n"
              "zorp,,,,超出 GRE,词频表外,3,\"Budgets and a budget, budget; 【zorp】 zorp Zorp glimt.\",zorp:3\r\n"
              "glimt,,,,超出 GRE,词频表外,1,\"Budgets and a budget, budget; zorp zorp Zorp 【glimt】.\",glimt:1\r\n");
    // For 四级 (the default) budget is known; the cards as Anki reads them.
    ASSERT_EQ(runProgram(withOptions({"--words", dir.file("w.tsv")}, fivePaths(dir, "in.txt"))).exitCode, 0);
    EXPECT_EQ(readBytes(dir.file("w.tsv")),
              "\xEF\xBB\xBF" "zorp — Budgets and a budget, budget; 【zorp】 zorp Zorp glimt.\t\r\n"
              "glimt — Budgets and a budget, budget; zorp zorp Zorp 【glimt】.\t\r\n");
    ASSERT_EQ(runProgram(withOptions({"--words", dir.file("w.htm")}, fivePaths(dir, "in.txt"))).exitCode, 0);
    std::string page = readBytes(dir.file("w.htm"));
    EXPECT_NE(page.find("<h1>生词表：in.txt</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("2 个词词典里没有释义"), std::string::npos) << page;
    // The words file is one more output: never the input.
    writeBytes(dir.file("in.csv"), "Some words\n");
    EXPECT_EQ(runProgram(withOptions({"--words", dir.file("in.csv")}, fivePaths(dir, "in.csv"))).exitCode, 2);
}

TEST(Report, HtmlPageShowsBytesThatDoNotDecode) {
    // Neither UTF-8 nor GBK: bytes 0xFF begin no character in either.
    ScratchDir dir;
    std::string page = gradeWithReport(dir, {"bad bytes", "Read \xFF\xFF this\n\xFF"}, "in.txt", "r.html");
    EXPECT_EQ(between(page, "<div class=\"text\">", "</div>\r\n</details>"),
              "Read \xEF\xBF\xBD\xEF\xBF\xBD this<br>\r\n\xEF\xBF\xBD");
    EXPECT_NE(page.find("无法解码的字节 3 个"), std::string::npos);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderContents(const ScratchDir& dir, const std::vector<std::string>& names) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : names)
        if (fileExists(dir.file(name))) contents[name] = readBytes(dir.file(name));
    return contents;
}

TEST(Report, AnOptionErrorEndsWithTwoAndTouchesNoFile) {
    struct Case {
        const char* name;
        Args options;       // before the five paths
        std::string error;  // the first line shown
        bool paths = true;  // false: the options alone
    } cases[] = {
        {"unknown option", {"--bogus"}, "未知的选项：--bogus"},
        {"unknown option with a value", {"--output=x"}, "未知的选项：--output"},
        {"report as the last token", {"--report"}, "选项 --report 缺少值。", false},
        {"report followed by an option", {"--report", "--help"}, "选项 --report 缺少值。"},
        {"report with an empty value after =", {"--report="}, "选项 --report 缺少值。"},
        {"report of an unknown kind", {"--report", "r.txt"}, "报告文件的扩展名须是 .json、.csv、.htm 或 .html：r.txt"},
        {"words of an unknown kind", {"--words", "w.txt"}, "词表文件的扩展名须是 .csv、.tsv、.htm 或 .html：w.txt"},
        {"words with merge", {"--merge", "m.json", "--words", "w.csv"}, "选项 --merge 不能与 --words 同用。"},
        {"report without an extension", {"--report", "report"}, "报告文件的扩展名须是 .json、.csv、.htm 或 .html：report"},
        {"report as an empty token", {"--report", ""}, "选项 --report 缺少值。"},
        {"report given twice", {"--report", "a.json", "--report", "b.json"}, "选项 --report 只能给一次。"},
        {"a flag with a value", {"--version=1"}, "选项 --version 不带值。"},
        {"help given twice", {"--help", "--help"}, "选项 --help 只能给一次。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeBytes(dir.file("in.txt"), "Some words\n");
        writeBytes(dir.file("page.htm"), "kept");  // an existing output: no question may come
        std::vector<std::string> names = {"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm",
                                          "r.txt", "report", "a.json", "b.json", "x"};
        auto before = folderContents(dir, names);
        RunOptions inDir;
        inDir.directory = dir.path();
        ProgramRun run = runProgram(c.paths ? withOptions(c.options, fivePaths(dir)) : c.options, inDir);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.error + "\n" + kUsageLine);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(folderContents(dir, names), before);
    }
}

// --help, with its whole text, is in help_test.cpp.
TEST(Report, VersionShowsItsLineAndTouchesNothing) {
    struct Case {
        Args options;
        std::string output;
    } cases[] = {
        {{"--version"}, "Lexorin " LEXORIN_TEST_VERSION "\n"},
        {{"--report", "r.json", "--version"}, "Lexorin " LEXORIN_TEST_VERSION "\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        writeBytes(dir.file("in.txt"), "Some words\n");
        ProgramRun run = runProgram(withOptions(c.options, fivePaths(dir)));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.errors, "");
        for (const char* name : {"l4.txt", "l6.txt", "other.txt", "page.htm", "r.json"})
            EXPECT_FALSE(fileExists(dir.file(name))) << name;
    }
}

TEST(Report, TheDoubleDashEndsTheOptions) {
    // After "--" a path that looks like an option is a path.
    ScratchDir dir;
    writeBytes(dir.file("--in.txt"), "Some words\n");
    RunOptions inDir;
    inDir.directory = dir.path();
    ProgramRun run = runProgram({"--report", "r.json", "--", "--in.txt", "o4", "o6", "oo", "page.htm"}, inDir);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    json report = json::parse(readBytes(dir.file("r.json")));
    EXPECT_EQ(report.at("texts").at(0).at("name"), "--in.txt");
    EXPECT_EQ(report.at("total").at("tokens"), 2);
}

TEST(Report, TheReportIsCheckedAsAnOutput) {
    // The report may not be the input or another output; nothing is touched then.
    for (const char* clash : {"in.json", "page.json"}) {
        SCOPED_TRACE(clash);
        ScratchDir dir;
        writeBytes(dir.file("in.json"), "Some words\n");
        Args paths = {dir.file("in.json"), dir.file("l4.txt"), dir.file("l6.txt"), dir.file("other.txt"),
                      dir.file("page.json")};
        ProgramRun run = runProgram(withOptions({"--report", dir.file(clash)}, paths));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, "无法打开输出文件。\n");
        EXPECT_EQ(readBytes(dir.file("in.json")), "Some words\n");
        EXPECT_EQ(readBytes(dir.file("page.json")), "");  // created empty by its check, not written
    }
    // An existing report raises the overwrite question; No keeps it and makes no run.
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), "Some words\n");
    writeBytes(dir.file("r.json"), "kept");
    RunOptions answer;
    answer.withTerminal = true;
    answer.typed = "n\n";
    ProgramRun run = runProgram(withOptions({"--report", dir.file("r.json")}, fivePaths(dir)), answer);
    EXPECT_NE(run.terminal.find("文件 r.json 已存在，是否覆盖？"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(readBytes(dir.file("r.json")), "kept");
    EXPECT_EQ(readBytes(dir.file("page.htm")), "");
}

}  // namespace

namespace {

// What the program says of texts where a coverage means nothing, in each
// format from the one verdict: a text of code and numbers is too short, a
// Chinese text with a little English has too little, an English one gets
// its band; the fine print names what was left out.
TEST(Report, NoVerdictWhereItMeansNothing) {
    std::string english = readBytes(sourcePath("data/samples/english.txt"));
    const struct {
        Text text;
        const char* band;
        const char* mark;
        const char* sentence;
        const char* leftOut;  // the fine print, or none
        const char* headline;  // the reader's, 四级 unless asked
        const char* answer;    // the readers it needs, or none
    } cases[] = {
        {{"code", "see http://www.debian.org/x and /etc/debian_version, --report %s 0x1f utf8 5th 1990s\n"},
         "short",
         "太短",
         "文本太短（2 个词），不下结论",
         "未计入：网址 1 处、代码与路径 5 处、数字 2 处。",
         "四级水平的学生：已认识 100.0%",
         ""},
        {{"Chinese in GBK", readBytes(sourcePath("data/samples/chinese_gbk.txt"))},
         "few-english",
         "英文太少",
         "英文太少（66 个词，另有 853 个其他文字），不下结论",
         "未计入：邮箱 1 处、单个字母 1 处。",
         "四级水平的学生：已认识 92.4%",
         ""},
        {{"English", english}, "98", "达到 98%", "学生可以独立阅读。", "未计入：数字 1 处、单个字母 4 处。",
         "四级水平的学生：已认识 98.4%", "读懂约需四级（95%），独立阅读约需四级（98%）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.name);
        ScratchDir dir;
        std::string page = gradeWithReport(dir, c.text, "in.txt", "r.htm");
        EXPECT_NE(page.find(std::string("<span class=\"mark\">") + c.mark + "</span>"), std::string::npos);
        EXPECT_NE(page.find(std::string("<p class=\"sentence\">") + c.sentence + "</p>"), std::string::npos);
        EXPECT_NE(page.find(std::string("<p class=\"note leftout\">") + c.leftOut + "</p>"), std::string::npos);
        EXPECT_NE(page.find(std::string("</span>") + c.headline + "</p>"), std::string::npos);
        EXPECT_EQ(page.find("<p class=\"ladder\">") != std::string::npos, *c.answer != 0);
        if (*c.answer) { EXPECT_NE(page.find(std::string("<p class=\"ladder\">") + c.answer + "</p>"), std::string::npos); }
        json report = json::parse(gradeWithReport(dir, c.text, "in.txt", "r.json"));
        EXPECT_EQ(report.at("total").at("verdict").at("band"), c.band);
        // The reader is 四级 unless asked; the coverage is that reader's.
        const json& verdict = report.at("texts").at(0).at("verdict");
        EXPECT_EQ(verdict.at("reader"), "cet4");
        EXPECT_EQ(verdict.at("coverage"), verdict.at("coverage_by_rung").at("cet4"));
        EXPECT_EQ(verdict.at("headline"), c.headline);
        EXPECT_EQ(verdict.at("answer"), c.answer);
        std::string csv = gradeWithReport(dir, c.text, "in.txt", "r.csv");
        // The sheet gives the band and the reader as the page does.
        EXPECT_NE(csv.find(std::string(",") + c.mark + ",四级,"), std::string::npos) << csv;
        EXPECT_NE(csv.find(std::string(",") + c.headline + "," + c.answer + ","), std::string::npos);
    }
}


// The reader's level through the whole program: homework is 初中, attendance
// 六级 at most, abdomen 考研 alone, obfuscate GRE alone; each reader asked
// for gets its own coverage, and a merge of parts is the whole for it.
// Word families through the program: laziness (of lazy), economist (of
// economy) and seawater (of sea and water) take their bases' rungs and are
// named with them in the JSON; with --no-families they are beyond GRE, and
// none is named. Merged parts are the whole either way.
TEST(Report, FamilyWordsTakeTheirBasesRungUnlessAskedNot) {
    ScratchDir dir;
    const std::string text = "homework laziness laziness economist seawater business misspeak\n";
    json with = json::parse(gradeWithReport(dir, {"families", text}, "in.txt", "r.json"));
    const json& entry = with.at("texts").at(0);
    EXPECT_EQ(entry.at("families"),
              json({{"economist", "economy"}, {"laziness", "lazy"}, {"seawater", "sea water"}}));
    // 初中: homework, laziness twice, seawater, business; 四级 adds economist.
    EXPECT_EQ(entry.at("verdict").at("coverage_by_rung").at("junior"), 0.7143);
    EXPECT_EQ(entry.at("verdict").at("coverage_by_rung").at("cet4"), 0.8571);
    EXPECT_EQ(entry.at("verdict").at("coverage_by_rung").at("gre"), 0.8571);  // misspeak is no family
    EXPECT_EQ(with.at("total").at("families"), entry.at("families"));
    // The page lists them with their bases, the most frequent first.
    std::string page = gradeWithReport(dir, {"families", text}, "in.txt", "r.htm");
    size_t lazy = page.find("laziness</span> <span class=\"count\">2</span> <span class=\"forms\">← lazy（初中）");
    EXPECT_NE(lazy, std::string::npos);
    EXPECT_GT(page.find("seawater</span> <span class=\"count\">1</span> <span class=\"forms\">← sea + water（初中）"), lazy);

    ProgramRun run = runProgram(withOptions({"--no-families", "--report", dir.file("n.json")}, fivePaths(dir)));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    json without = json::parse(readBytes(dir.file("n.json")));
    const json& plain = without.at("texts").at(0);
    EXPECT_FALSE(plain.contains("families"));
    EXPECT_EQ(plain.at("verdict").at("coverage_by_rung").at("junior"), 0.2857);  // homework, business
    EXPECT_EQ(plain.at("verdict").at("coverage_by_rung").at("gre"), 0.2857);
    EXPECT_EQ(plain.at("words"), entry.at("words"));  // the same words, counted so
    run = runProgram(withOptions({"--no-families", "--report", dir.file("n.htm")}, fivePaths(dir)));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readBytes(dir.file("n.htm")).find("派生词"), std::string::npos);
    // The lesson for 四级 teaches them only without families; misspeak either way.
    for (bool families : {true, false}) {
        Args options = families ? Args() : Args{"--no-families"};
        options.insert(options.end(), {"--words", dir.file(families ? "w.csv" : "n.csv")});
        ASSERT_EQ(runProgram(withOptions(options, fivePaths(dir))).exitCode, 0);
        std::string lesson = readBytes(dir.file(families ? "w.csv" : "n.csv"));
        EXPECT_EQ(lesson.find("\nlaziness,") != std::string::npos, !families) << lesson;
        EXPECT_EQ(lesson.find("\nseawater,") != std::string::npos, !families) << lesson;
        EXPECT_NE(lesson.find("\nmisspeak,"), std::string::npos) << lesson;
    }

    // Two parts merged, with families and without, are the whole made so.
    writeBytes(dir.file("a.txt"), "homework laziness economist\n");
    writeBytes(dir.file("b.txt"), "laziness seawater business misspeak\n");
    for (bool families : {true, false}) {
        SCOPED_TRACE(families ? "families" : "--no-families");
        Args flag = families ? Args() : Args{"--no-families"};
        for (const char* part : {"a", "b"}) {
            Args options = flag;
            options.insert(options.end(), {"--report", dir.file(std::string(part) + ".json")});
            ASSERT_EQ(runProgram(withOptions(options, fivePaths(dir, std::string(part) + ".txt"))).exitCode, 0);
        }
        Args merge = flag;
        merge.insert(merge.end(), {"--merge", dir.file("m.json"), dir.file("a.json"), dir.file("b.json")});
        ProgramRun merged = runProgram(merge);
        ASSERT_EQ(merged.exitCode, 0) << merged.errors;
        json total = json::parse(readBytes(dir.file("m.json"))).at("total");
        const json& whole = (families ? with : without).at("total");
        EXPECT_EQ(total.at("verdict").at("coverage_by_rung"), whole.at("verdict").at("coverage_by_rung"));
        EXPECT_EQ(total.contains("families"), families);
        if (families) { EXPECT_EQ(total.at("families"), whole.at("families")); }
        EXPECT_EQ(total.at("bands"), whole.at("bands"));
    }
}

TEST(Report, EachReaderGetsTheCoverageOfItsRungs) {
    std::string text;
    for (int k = 0; k < 4; ++k) text += "homework ";
    for (int k = 0; k < 3; ++k) text += "attendance ";
    text += "abdomen abdomen obfuscate\n";
    ScratchDir dir;
    json report = json::parse(gradeWithReport(dir, {"rungs", text}, "in.txt", "r.json"));
    const json& byRung = report.at("total").at("verdict").at("coverage_by_rung");
    EXPECT_EQ(byRung.size(), 7u);
    EXPECT_GE(byRung.at("junior").get<double>(), 0.4);
    EXPECT_LE(byRung.at("junior").get<double>(), 0.7);
    EXPECT_EQ(byRung.at("cet6"), 0.7);
    EXPECT_EQ(byRung.at("kaoyan"), 0.9);
    EXPECT_EQ(byRung.at("ielts"), 0.9);
    EXPECT_EQ(byRung.at("gre"), 1);
    for (const char* reader : {"初中", "junior", "高中", "senior", "四级", "cet4", "六级", "cet6", "考研", "kaoyan", "雅思",
                               "ielts", "GRE", "gre"}) {
        SCOPED_TRACE(reader);
        ProgramRun run = runProgram(withOptions({"--reader", reader, "--report", dir.file("r.json")}, fivePaths(dir)));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        json asked = json::parse(readBytes(dir.file("r.json")));
        const json& verdict = asked.at("texts").at(0).at("verdict");
        std::string key = verdict.at("reader");
        EXPECT_EQ(verdict.at("coverage"), byRung.at(key));
        EXPECT_EQ(verdict.at("coverage_by_rung"), byRung);  // the rungs are the text's, whoever reads
        if (reader[0] >= 'a') { EXPECT_EQ(key, reader); }
    }
    // Two parts, graded and merged for one reader, are the whole graded so.
    writeBytes(dir.file("a.txt"), "homework homework attendance abdomen\n");
    writeBytes(dir.file("b.txt"), "homework homework attendance attendance abdomen obfuscate\n");
    for (const char* part : {"a", "b"}) {
        ProgramRun run = runProgram(withOptions({"--reader", "kaoyan", "--report", dir.file(std::string(part) + ".json")},
                                                fivePaths(dir, std::string(part) + ".txt")));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    ProgramRun merged = runProgram({"--reader", "kaoyan", "--merge", dir.file("m.json"), dir.file("a.json"), dir.file("b.json")});
    ASSERT_EQ(merged.exitCode, 0) << merged.errors;
    json mergedReport = json::parse(readBytes(dir.file("m.json")));
    const json& total = mergedReport.at("total");
    EXPECT_EQ(total.at("verdict").at("reader"), "kaoyan");
    EXPECT_EQ(total.at("verdict").at("coverage_by_rung"), byRung);
    EXPECT_EQ(total.at("verdict").at("coverage"), 0.9);
}

// The report page lists each word to teach with its rung, by which the
// reader chosen on the page hides those it knows, and says for each reader
// how many are left: homework 初中, attendance 六级 at most, abdomen 考研,
// obfuscate GRE, a word of no list beyond GRE.
TEST(Report, ThePageListsEachWordToTeachWithItsRung) {
    ScratchDir dir;
    std::string page = gradeWithReport(
        dir, {"rungs", "homework homework homework homework attendance attendance attendance abdomen abdomen obfuscate qzxvq\n"},
        "in.txt", "r.htm");
    for (const char* item : {"<li class=\"r1\"><span class=\"word\">homework</span>",
                             "<li class=\"r5\"><span class=\"word\">abdomen</span>",
                             "<li class=\"r7\"><span class=\"word\">obfuscate</span>",
                             "<li class=\"r8\"><span class=\"word\">qzxvq</span>"})
        EXPECT_NE(page.find(item), std::string::npos) << item;
    size_t attendance = page.find("<span class=\"word\">attendance</span>");
    ASSERT_NE(attendance, std::string::npos);
    EXPECT_LE(page[attendance - 3], '4') << "attendance is 六级 at most";
    EXPECT_NE(page.find("<h3>超纲词 <span class=\"sizes\"><span class=\"for-junior\">4</span><span class=\"for-senior\">4</span>"
                        "<span class=\"for-cet4\">4</span><span class=\"for-cet6\">3</span><span class=\"for-kaoyan\">2</span>"
                        "<span class=\"for-ielts\">2</span><span class=\"for-gre\">1</span></span> 个</h3>"),
              std::string::npos);
}

}  // namespace
