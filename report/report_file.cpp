/*
 * Picks a report's format from its path and prepares the callbacks that later write the report of
 * one text. JSON and CSV need only the final counts, so just the write callback is set for them
 * and it goes through writeReport. An HTML page also takes the text's bytes as they come, so it
 * has begin and page callbacks besides, and write finishes it with the counts.
 */
#include "report/report_file.h"

#include <cstring>
#include <memory>
#include <string>

#include "report/csv_report.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/words_file.h"

ReportFormat reportFormatOf(const char* path) {
    if (!path) return ReportFormat::kUnknown;
    if (endsInIgnoringCase(path, ".json")) return ReportFormat::kJson;
    if (endsInIgnoringCase(path, ".csv")) return ReportFormat::kCsv;
    // Both endings are tested because a path ending in ".html" does not end in ".htm".
    if (endsInIgnoringCase(path, ".htm") || endsInIgnoringCase(path, ".html")) return ReportFormat::kHtml;
    return ReportFormat::kUnknown;
}

bool writeReport(TextWriter& file, ReportFormat format, const std::vector<TextProfile>& texts,
                 const TextProfile& total, const std::string& lists) {
    std::string bytes;
    switch (format) {
        case ReportFormat::kJson:
            return writeJsonReport(texts, total, lists, [&file](const char* b, size_t n) { file.write(b, n); });
        case ReportFormat::kCsv:
            bytes = csvReport(texts, total);
            file.writeRaw(bytes.data(), bytes.size());
            return true;
        // kHtml and kUnknown end here with nothing written to the file.
        default:
            return false;
    }
}

CountedOutput oneTextReport(const char* reportPath, ReportFormat format, const std::string& textName,
                            const std::string& lists, const SortedStringList& level6List) {
    CountedOutput report;
    report.path = reportPath;
    if (format == ReportFormat::kHtml) {
        // The three callbacks share this one page, which lives as long as any of them does.
        auto page = std::make_shared<HtmlReport>(textName, level6List);
        report.begin = [page](TextWriter& file) { page->begin(file); };
        report.page = [page](TextWriter& file, const char* bytes, size_t size) { page->page(file, bytes, size); };
        report.write = [page, textName](TextWriter& file, const TextCounts& counts) {
            // The page's words are the counts themselves, beside the figures.
            page->finish(file, figuresOf(textName, counts), CountedWords(counts));
            return true;
        };
        return report;
    }
    report.write = [format, textName, lists](TextWriter& file, const TextCounts& counts) {
        // The CSV report shows the figures alone. The profile is moved in
        // (a list made at once would copy its million words).
        std::vector<TextProfile> texts;
        texts.push_back(format == ReportFormat::kCsv ? figuresOf(textName, counts) : profileOf(textName, counts));
        // The single profile is passed as its own total, by reference into the vector, which must
        // not change during the call.
        return writeReport(file, format, texts, texts.front(), lists);
    };
    return report;
}

void addWordsFile(CountedOutput& output, const char* wordsPath, const std::string& textName,
                  const SortedStringList& level6List) {
    output.wordsPath = wordsPath;
    WordsFormat format = wordsFormatOf(wordsPath);
    // The level-6 list is held by reference, unlike the name, so it must outlive this callback.
    output.words = [format, textName, &level6List](TextWriter& file, const TextCounts& counts) {
        CountedWords words(counts);
        writeWordsFile(wordsToTeach(words, level6List), format,
                       [&file](const char* b, size_t n) { file.writeRaw(b, n); });
        return true;
    };
}
