// The engine as the page calls it, in WebAssembly: the page puts the text and
// the lists in files of the module's memory file system, calls these, and
// reads the outputs back. Every output comes from the same functions the
// native program calls, so its bytes are the native program's for the same
// input bytes and lists.
#include <emscripten/emscripten.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "report/html_report.h"
#include "report/lists_version.h"
#include "report/report_file.h"
#include "report/summary_page.h"
#include "report/text_profile.h"
#include "runner/output_names.h"
#include "text/string_list.h"
#include "text/text_file.h"
#include "text/word_list.h"

namespace {

std::unique_ptr<SortedStringList> g_level4Words(new SortedStringList);
std::unique_ptr<SortedStringList> g_level6Words(new SortedStringList);
std::string g_lists;  // listsVersion of the two
// The page writes its outputs into folders of its own, never where it put
// the lists: a run has no list file to keep from.
const WordListFiles kNoListFiles;

// The texts graded since the set was begun, for the report of all of them.
std::vector<TextProfile> g_set;

std::string in(const char* folder, const char* file) { return std::string(folder) + "/" + file; }

bool writeFile(const std::string& path, ReportFormat format, const std::vector<TextProfile>& texts,
               const TextProfile& total) {
    TextWriter file;
    if (!file.open(path.c_str())) return false;
    bool made = writeReport(file, format, texts, total, g_lists);
    return file.close() && made;
}

}  // namespace

extern "C" {

// Loads the two lists as the native start-up does; 1 when both loaded.
EMSCRIPTEN_KEEPALIVE int lexorinLoadLists(const char* level4Path, const char* level6Path) {
    std::unique_ptr<SortedStringList> level4(new SortedStringList), level6(new SortedStringList);
    if (!loadWordList(*level4, level4Path) || !loadWordList(*level6, level6Path)) return 0;
    g_level4Words = std::move(level4);
    g_level6Words = std::move(level6);
    g_lists = listsVersion(*g_level4Words, *g_level6Words);
    return 1;
}

// Forgets the texts graded so far: the next report of all begins anew.
EMSCRIPTEN_KEEPALIVE void lexorinBeginSet() { g_set.clear(); }

// Grades the text at `inputPath`, named `name` (UTF-8) in its reports, on the
// calling thread alone, into `folder`: the four classic outputs level4.txt,
// level6.txt, other.txt and page.htm, and its reports report.htm,
// report.json and report.csv. Gives the GradeResult; a text graded joins the set.
EMSCRIPTEN_KEEPALIVE int lexorinGrade(const char* inputPath, const char* name, const char* folder) {
    std::string textName = name;
    auto page = std::make_shared<HtmlReport>(textName, *g_level6Words);
    std::string json = in(folder, "report.json"), csv = in(folder, "report.csv");
    CountedOutput report;
    std::string pagePath = in(folder, "report.htm");
    report.path = pagePath.c_str();
    report.begin = [page](TextWriter& file) { page->begin(file); };
    report.page = [page](TextWriter& file, const char* bytes, size_t size) { page->page(file, bytes, size); };
    report.write = [&](TextWriter& file, const TextCounts& counts) {
        std::vector<TextProfile> texts;
        texts.push_back(profileOf(textName, counts));  // moved, not copied
        page->finish(file, texts.front(), ProfileWords(texts.front()));
        bool made = writeFile(json, ReportFormat::kJson, texts, texts.front()) &&
                    writeFile(csv, ReportFormat::kCsv, texts, texts.front());
        // The set's report is made after the run's counts are gone.
        g_set.push_back(keptProfile(texts.front()));
        return made;
    };
    std::string l4 = in(folder, "level4.txt"), l6 = in(folder, "level6.txt"), other = in(folder, "other.txt"),
                html = in(folder, "page.htm");
    return gradeText(inputPath, l4.c_str(), l6.c_str(), other.c_str(), html.c_str(), *g_level4Words,
                     *g_level6Words, kNoListFiles, &report, 0);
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
    TextProfile total;
    std::vector<const TextProfile*> texts;
    std::vector<std::string> labels, links;
    for (size_t i = 0; i < g_set.size(); ++i) {
        texts.push_back(&g_set[i]);
        labels.push_back(g_set[i].name);
        links.push_back("./" + std::to_string(i) + ".htm");
    }
    // Added up at once, as the merge does, not text by text.
    if (!totalOf(texts, total)) return 0;
    TextWriter summary;
    std::string summaryPath = in(folder, "summary.htm");
    if (!summary.open(summaryPath.c_str())) return 0;
    std::string page = summaryPage(g_set, labels, links, total);
    summary.write(page.data(), page.size());
    bool made = summary.close();
    return made && writeFile(in(folder, "report.json"), ReportFormat::kJson, g_set, total) &&
           writeFile(in(folder, "report.csv"), ReportFormat::kCsv, g_set, total);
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
