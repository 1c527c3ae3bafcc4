// The engine as the page calls it, in WebAssembly: the page puts the text and
// the lists in files of the module's memory file system, calls these, and
// reads the outputs back. Every output comes from the same functions the
// native program calls, so its bytes are the native program's for the same
// input bytes and lists.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fill_in.h"
#include "app/known_words_text.h"
#include "app/no_text_entry.h"
#include "app/string_table.h"
#include "grading/grade_text.h"
#include "report/known_words.h"
#include "report/ladder.h"
#include "report/lists_version.h"
#include "report/reader_level.h"
#include "report/report_file.h"
#include "report/report_formats.h"
#include "report/text_profile.h"
#include "runner/output_names.h"
#include "text/guarded_files.h"
#include "text/document_text.h"
#include "text/string_list.h"
#include "text/text_file.h"
#include "text/word_list.h"

namespace {

std::unique_ptr<SortedStringList> g_level4Words(new SortedStringList);
std::unique_ptr<SortedStringList> g_level6Words(new SortedStringList);
std::string g_lists;  // listsVersion of the two
// The exam ladder, which the page writes beside the lists: every report
// counts the rungs for the reader by it.
const char kLadderPath[] = "/lists/ladder.txt";
Ladder g_ladder;
// The words the class knows, as the page keeps them (lexorinSetKnown).
KnownWords g_known;
// Handed to each report made: the lists, and so any text, are taken only
// once the ladder is loaded. Its reader is the page's choice (lexorinSetReader),
// with the class's known words once the page has given some (lexorinSetKnown).
ReportReader g_reader = {&g_ladder, kDefaultReader};
std::string g_knownRefusal;  // the line that says why the last known words were refused
// The page writes its outputs into folders of its own, never where it put
// the lists: a run has no list file to keep from.
const WordListFiles kNoListFiles;

// The texts graded since the set was begun, for the report of all of them.
std::vector<TextProfile> g_set;

// What the last text refused was, and the line that says so.
TextKind g_refused = TextKind::kBytes;
std::string g_refusalLine;

std::string in(const char* folder, const char* file) { return std::string(folder) + "/" + file; }

bool writeFile(const std::string& path, const std::function<bool(TextWriter& file)>& write) {
    TextWriter file;
    if (!file.open(path.c_str())) return false;
    bool made = write(file);
    return file.close() && made;
}

// The reports the page offers beside the page of a text and the summary of a
// set, in this order: their files' names.
struct OfferedReport {
    ReportFormat format;
    const char* ofText;  // null: the page, written as the text is graded
    const char* ofSet;
};
const OfferedReport kReports[] = {
    {ReportFormat::kHtml, nullptr, "summary.htm"},
    {ReportFormat::kJson, "report.json", "report.json"},
    {ReportFormat::kCsv, "report.csv", "report.csv"},
};

}  // namespace

extern "C" {

// Loads the two lists as the native start-up does, and the first time the
// exam ladder beside them (kLadderPath); 1 when all are loaded. Without the
// ladder the page makes no report, as the programs make none.
EMSCRIPTEN_KEEPALIVE int lexorinLoadLists(const char* level4Path, const char* level6Path) {
    if (!g_ladder.loaded() && !g_ladder.load(kLadderPath)) return 0;
    std::unique_ptr<SortedStringList> level4(new SortedStringList), level6(new SortedStringList);
    if (!loadWordList(*level4, level4Path) || !loadWordList(*level6, level6Path)) return 0;
    g_level4Words = std::move(level4);
    g_level6Words = std::move(level6);
    g_lists = listsVersion(*g_level4Words, *g_level6Words);
    return 1;
}

// The reader the reports of the texts graded from now on are for, by its
// name as --reader takes it ("cet4", "四级", …); 1 when it is a reader's name,
// 0 (and the reader unchanged) for any other.
EMSCRIPTEN_KEEPALIVE int lexorinSetReader(const char* name) {
    Rung reader;
    if (!readerOfName(name, reader)) return 0;
    g_reader.reader = reader;
    return 1;
}

// The class's own known words, one a line, as --known takes them, from the
// file at `path`, for every report made from now on; an empty path: none.
// 1 when taken; 0 when refused (the words before stay), lexorinKnownRefusal
// then says why.
EMSCRIPTEN_KEEPALIVE int lexorinSetKnown(const char* path, const char* name) {
    if (!*path) {
        g_reader.known = nullptr;
        return 1;
    }
    KnownWords known;
    if (!known.load(path)) {
        g_knownRefusal = fillIn(builtInString(knownWordsFaultEntry(known.fault())), {name, std::to_string(known.faultLine())});
        return 0;
    }
    known.addHeadwords(g_ladder);
    g_known = std::move(known);
    g_reader.known = &g_known;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* lexorinKnownRefusal() { return g_knownRefusal.c_str(); }

// The known words given that make `word` known, one a line, to `outPath`:
// what the page takes off the class's list when a word of the report is
// unmarked (it may be a form of the word given). 1 when written.
EMSCRIPTEN_KEEPALIVE int lexorinKnownCovering(const char* word, const char* outPath) {
    std::ofstream out(outPath, std::ios::binary);
    if (g_reader.known)
        for (const std::string& given : g_known.givenCovering(word, &g_ladder)) out << given << '\n';
    return out.good() ? 1 : 0;
}

// Forgets the texts graded so far: the next report of all begins anew.
EMSCRIPTEN_KEEPALIVE void lexorinBeginSet() { g_set.clear(); }

// Grades the text at `inputPath`, named `name` (UTF-8) in its reports, on the
// calling thread alone, into `folder`: the four classic outputs level4.txt,
// level6.txt, other.txt and page.htm, and its reports report.htm,
// report.json and report.csv. Gives the GradeResult; a text graded joins the set.
EMSCRIPTEN_KEEPALIVE int lexorinGrade(const char* inputPath, const char* name, const char* folder) {
    std::string textName = name;
    std::string pagePath = in(folder, "report.htm");
    CountedOutput page = oneTextReport(pagePath.c_str(), ReportFormat::kHtml, textName, g_lists, *g_level6Words,
                                       &g_reader);
    CountedOutput report = page;
    report.write = [&](TextWriter& file, const TextCounts& counts) {
        bool made = page.write(file, counts);
        for (const OfferedReport& other : kReports) {
            if (!made || !other.ofText) continue;
            CountedOutput one = reportFormatRow(other.format).ofText(textName, g_lists, *g_level6Words, &g_reader);
            made = writeFile(in(folder, other.ofText), [&](TextWriter& file) { return one.write(file, counts); });
        }
        // The set's report is made after the run's counts are gone.
        g_set.push_back(keptProfile(profileOf(textName, counts, &g_reader)));
        return made;
    };
    std::string l4 = in(folder, "level4.txt"), l6 = in(folder, "level6.txt"), other = in(folder, "other.txt"),
                html = in(folder, "page.htm");
    // The page grades only text, as the native report modes do: it is told
    // what else a file is in the program's own words (lexorinRefusal).
    InputRule rule;
    rule.textOnly = true;
    GradeResult result = gradeText(inputPath, l4.c_str(), l6.c_str(), other.c_str(), html.c_str(),
                                   *g_level4Words, *g_level6Words, kNoListFiles, &report, 0, &rule);
    g_refused = result == kGradeInputFailed && isNoText(rule.kind) ? rule.kind : TextKind::kBytes;
    return result;
}

// After lexorinGrade gave 1 (the input failed): the line that says why, with
// the text's `name`, as the native many-texts run says it.
EMSCRIPTEN_KEEPALIVE const char* lexorinRefusal(const char* name) {
    unsigned reason = isNoText(g_refused) ? noTextEntry(g_refused) : kInputFailedText;
    g_refusalLine = fillIn(builtInString(kFailedTextLine), {name, builtInString(reason)});
    return g_refusalLine.c_str();
}

// This build has no zlib: the page unpacks what a document (.docx, .odt) packs, and
// hands it back stored. Writes to `outPath` the names of the parts of the
// document at `path` that the engine reads, one a line, once their
// directory shows them readable and within the bounds of a document; 1 then,
// and 0 for what is no such document (whose grading then says what it is).
EMSCRIPTEN_KEEPALIVE int lexorinDocumentParts(const char* path, const char* outPath) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    DocumentText document;
    bool readable = isDocumentKind(document.open(file));
    std::fclose(file);
    if (!readable) return 0;
    std::ofstream out(outPath, std::ios::binary);
    for (const ZipEntry& part : document.parts()) out << part.name << '\n';
    return out.good() ? 1 : 0;
}

// The classic run alone, as the native batch run with five paths makes it:
// the four outputs level4.txt, level6.txt, other.txt and page.htm of the
// text at `inputPath`, into `folder`, on the calling thread. Gives the
// GradeResult. The benchmark times it against the native program.
EMSCRIPTEN_KEEPALIVE int lexorinGradeClassic(const char* inputPath, const char* folder) {
    std::string l4 = in(folder, "level4.txt"), l6 = in(folder, "level6.txt"), other = in(folder, "other.txt"),
                html = in(folder, "page.htm");
    return gradeText(inputPath, l4.c_str(), l6.c_str(), other.c_str(), html.c_str(), *g_level4Words,
                     *g_level6Words, kNoListFiles, nullptr, 0);
}

// The report of every text of the set, in the order graded, and their total,
// into `folder`: report.json, report.csv, and summary.htm, whose link to the
// page of the text numbered n (from 0) is "./n.htm". 1 when all were written.
EMSCRIPTEN_KEEPALIVE int lexorinReportSet(const char* folder) {
    RunReportTexts set;
    std::vector<const TextProfile*> texts;
    for (size_t i = 0; i < g_set.size(); ++i) {
        texts.push_back(&g_set[i]);
        set.labels.push_back(g_set[i].name);
        set.links.push_back("./" + std::to_string(i) + ".htm");
    }
    // Added up at once, as the merge does, not text by text.
    if (!totalOf(texts, set.total)) return 0;
    // Lent to the reports, not copied; the profiles' words stay where they are.
    set.graded = std::move(g_set);
    bool made = true;
    for (const OfferedReport& report : kReports) {
        const ReportFormatRow& row = reportFormatRow(report.format);
        made = made && writeFile(in(folder, report.ofSet), [&](TextWriter& file) { return row.ofRun(file, set, g_lists); });
    }
    g_set = std::move(set.graded);
    return made ? 1 : 0;
}

// The names under which a many-texts run writes the outputs of these texts
// ("essay", "essay-2", ...): the file names at `namesPath`, one a line, give
// the output names at `outPath`, one a line. 1 when written.
EMSCRIPTEN_KEEPALIVE int lexorinOutputNames(const char* namesPath, const char* outPath) {
    std::ifstream names(namesPath, std::ios::binary);
    std::vector<std::string> files;
    for (std::string line; std::getline(names, line);) files.push_back(line);
    std::ofstream out(outPath, std::ios::binary);
    for (const std::string& name : outputNames(files)) out << name << '\n';
    return out.good() ? 1 : 0;
}

}  // extern "C"
