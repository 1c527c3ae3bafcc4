#include "report/report_formats.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "report/csv_report.h"
#include "report/example_sentences.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/summary_page.h"
#include "text/path_parts.h"

namespace {

// The JSON report: the head, each text's entry as `entryOf` hands it over,
// and the total. Streamed: it is never whole in memory.
bool writeJson(TextWriter& file, const std::string& lists, const std::vector<FailedText>& failed, size_t texts,
               const std::function<bool(size_t k, const ByteSink& out)>& entryOf, const TextProfile& total) {
    auto toFile = [&file](const char* bytes, size_t size) { file.write(bytes, size); };
    if (!writeJsonReportHead(lists, failed, toFile)) return false;
    for (size_t k = 0; k < texts; ++k) {
        file.write(jsonEntryLead(k == 0));
        if (!entryOf(k, toFile)) return false;
    }
    return writeJsonReportTail(total, toFile);
}

// One text is its own total.
CountedOutput jsonOfText(const std::string& textName, const std::string& lists, const SortedStringList&,
                         const ReportReader* reader) {
    CountedOutput report;
    report.write = [textName, lists, reader](TextWriter& file, const TextCounts& counts) {
        TextProfile text = profileOf(textName, counts, reader);
        auto entry = [&text](size_t, const ByteSink& out) { return writeJsonTextEntry(text, out); };
        return writeJson(file, lists, {}, 1, entry, text);
    };
    return report;
}

// The entries the run kept, or else each profile's own.
bool jsonOfRun(TextWriter& file, const RunReportTexts& texts, const std::string& lists) {
    auto ownEntry = [&texts](size_t k, const ByteSink& out) { return writeJsonTextEntry(texts.graded[k], out); };
    return writeJson(file, lists, texts.failed, texts.graded.size(),
                     texts.entryOf ? texts.entryOf : std::function<bool(size_t, const ByteSink&)>(ownEntry),
                     texts.total);
}

// The CSV shows the figures alone: no word is copied. Its bytes go as they
// are (csv_report.h).
CountedOutput csvOfText(const std::string& textName, const std::string&, const SortedStringList&,
                        const ReportReader* reader) {
    CountedOutput report;
    report.write = [textName, reader](TextWriter& file, const TextCounts& counts) {
        std::vector<TextProfile> texts;
        texts.push_back(figuresOf(textName, counts, reader));
        std::string bytes = csvReport(texts, texts.front());
        file.writeRaw(bytes.data(), bytes.size());
        return true;
    };
    return report;
}

bool csvOfRun(TextWriter& file, const RunReportTexts& texts, const std::string&) {
    std::string bytes = csvReport(texts.graded, texts.total, texts.failed);
    file.writeRaw(bytes.data(), bytes.size());
    return true;
}

// The page is written as the text is graded, from the classic page's bytes;
// its words are the counts themselves, beside the figures.
CountedOutput pageOfText(const std::string& textName, const std::string&, const SortedStringList& level6List,
                         const ReportReader* reader) {
    CountedOutput report;
    auto page = std::make_shared<HtmlReport>(textName, level6List, reader);
    report.begin = [page](TextWriter& file) { page->begin(file); };
    report.page = [page](TextWriter& file, const char* bytes, size_t size) { page->page(file, bytes, size); };
    report.pageCopy = [page](TextWriter& file) { return page->pageCopy(file); };
    report.write = [page, textName, reader, &level6List](TextWriter& file, const TextCounts& counts) {
        CountedWords words(counts);
        Lesson lesson = lessonOf(words, level6List, reader);
        findExampleSentences(lesson, counts.readAgain);
        page->finish(file, figuresOf(textName, counts, reader), words, lesson);
        return true;
    };
    return report;
}

bool summaryOfRun(TextWriter& file, const RunReportTexts& texts, const std::string&) {
    std::string bytes = summaryPage(texts.graded, texts.labels, texts.links, texts.total, texts.failed);
    file.write(bytes.data(), bytes.size());
    return true;
}

CountedOutput noneOfText(const std::string&, const std::string&, const SortedStringList&, const ReportReader*) {
    CountedOutput report;
    report.write = [](TextWriter&, const TextCounts&) { return false; };
    return report;
}

bool noneOfRun(TextWriter&, const RunReportTexts&, const std::string&) { return false; }

// A row of the summary page shows a text's five most frequent words to
// teach, and links the text's own page.
const ReportFormatRow kRows[] = {
    // format, extensions, one text, what a run keeps of each (figures, entries, words, own report), a run
    {ReportFormat::kJson, {".json", nullptr}, jsonOfText, {true, true, 0, ReportFormat::kUnknown}, jsonOfRun},
    {ReportFormat::kCsv, {".csv", nullptr}, csvOfText, {true, false, 0, ReportFormat::kUnknown}, csvOfRun},
    {ReportFormat::kHtml, {".htm", ".html"}, pageOfText, {true, false, 5, ReportFormat::kHtml}, summaryOfRun},
    {ReportFormat::kUnknown, {nullptr, nullptr}, noneOfText, {}, noneOfRun},
};

// The most frequent level-6 and other words of a profile (the first in byte
// order of equal ones), with their classes; none that `reader`'s class knows.
std::vector<std::pair<int, const WordCount*>> mostFrequentToTeach(const TextProfile& profile, size_t most,
                                                                  const ReportReader* reader) {
    std::vector<std::pair<int, const WordCount*>> words;
    if (!most) return words;
    for (int c : {kLevel6, kOther})
        for (const WordCount& w : profile.words[c])
            if (!knownToClass(reader, w.word)) words.push_back({c, &w});
    auto before = [](const std::pair<int, const WordCount*>& a, const std::pair<int, const WordCount*>& b) {
        if (a.second->count != b.second->count) return a.second->count > b.second->count;
        return a.second->word < b.second->word;
    };
    size_t n = std::min(most, words.size());
    std::partial_sort(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(n), words.end(), before);
    words.resize(n);
    return words;
}

}  // namespace

const ReportFormatRow& reportFormatRow(ReportFormat format) {
    for (const ReportFormatRow& row : kRows)
        if (row.format == format) return row;
    return kRows[sizeof kRows / sizeof kRows[0] - 1];
}

ReportFormat reportFormatOf(const char* path) {
    if (!path) return ReportFormat::kUnknown;
    for (const ReportFormatRow& row : kRows)
        for (const char* extension : row.extensions)
            if (extension && endsInIgnoringCase(path, extension)) return row.format;
    return ReportFormat::kUnknown;
}

TextProfile keptForRun(const ProfileKeeping& keeping, TextProfile& profile) {
    std::vector<std::pair<int, const WordCount*>> top = mostFrequentToTeach(profile, keeping.wordsToTeach, keeping.reader);
    std::vector<WordCount> kept[kWordClasses];
    for (const auto& w : top) kept[w.first].push_back(*w.second);
    for (int c = 0; c < kWordClasses; ++c) {
        // In byte order, as a profile's words are.
        std::sort(kept[c].begin(), kept[c].end(), [](const WordCount& a, const WordCount& b) { return a.word < b.word; });
        profile.words[c].swap(kept[c]);
    }
    // A store of their own for the few words kept: the text's other words go.
    return keptProfile(profile);
}
