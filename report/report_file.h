// A profile report file: its format, chosen by the file's extension, and the
// writing of it.
#pragma once

#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "report/text_profile.h"
#include "text/path_parts.h"
#include "text/text_file.h"

enum class ReportFormat { kUnknown, kJson, kCsv, kHtml };


// By the extension, in any case: ".json", ".csv", ".htm" or ".html"; any other
// is kUnknown. Asked once, of the option's value; the format is passed down
// from there. kHtml is the page of one text, or the summary page of many.
ReportFormat reportFormatOf(const char* path);

// Writes the JSON or CSV report of `texts` and their `total`; false when it
// could not be made (the HTML page of one text is made as the text is graded,
// below). `lists` identifies the word lists (listsVersion).
bool writeReport(TextWriter& file, ReportFormat format, const std::vector<TextProfile>& texts,
                 const TextProfile& total, const std::string& lists);

// The report of one text graded by gradeText, in `format`: the text and the
// total are the same. `textName` is the text's file name in UTF-8; `lists`
// identifies the word lists, and the level-6 list gives the headwords of the
// words to teach (the page offers them to take away).
CountedOutput oneTextReport(const char* reportPath, ReportFormat format, const std::string& textName,
                            const std::string& lists, const SortedStringList& level6List);

// Makes `output` write the words to teach too, into `wordsPath` (.csv or
// .tsv, see words_file.h); the level-6 list gives their headwords.
void addWordsFile(CountedOutput& output, const char* wordsPath, const std::string& textName,
                  const SortedStringList& level6List);
