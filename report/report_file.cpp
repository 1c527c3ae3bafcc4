/*
 * Sets up the outputs of a one-text run as callbacks in a CountedOutput: the report's come from
 * its format's row, the lesson's is built here. The text's counts reach them later, as arguments.
 */
#include "report/report_file.h"

#include "report/example_sentences.h"
#include "report/graded_words.h"
#include "report/lesson.h"
#include "report/reading/run_reading.h"
#include "report/words_file.h"

CountedOutput oneTextReport(const char* reportPath, ReportFormat format, const std::string& textName,
                            const std::string& lists, const SortedStringList& level6List,
                            const ReportReader* reader) {
    CountedOutput report = reportFormatRow(format).ofText(textName, lists, level6List, reader);
    report.path = reportPath;
    readAsReader(report);
    return report;
}

void addWordsFile(CountedOutput& output, const char* wordsPath, const std::string& textName,
                  const SortedStringList& level6List, const ReportReader* reader) {
    output.wordsPath = wordsPath;
    readAsReader(output);
    WordsFormat format = wordsFormatOf(wordsPath);
    // The format and the name are copied, but the list and the reader are only referred to: both
    // must outlive `output`.
    output.words = [format, textName, &level6List, reader](TextWriter& file, const TextCounts& counts) {
        CountedWords words(counts);
        Lesson lesson = lessonOf(words, level6List, reader);
        // Has to come before the writing, which takes the lesson with its sentences.
        findExampleSentences(lesson, counts.readAgain);
        writeWordsFile(lesson, format, textName, [&file](const char* b, size_t n) { file.writeRaw(b, n); });
        return true;
    };
}
