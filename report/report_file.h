// The report file of the classic run: the report of its one text in the
// format the option chose (report_formats.h), and the words to teach.
#pragma once

#include <string>

#include "grading/grade_text.h"
#include "report/report_formats.h"
#include "text/string_list.h"

// The report of one text graded by gradeText, in `format`, into
// `reportPath`: the text and the total are the same. `textName` is the
// text's file name in UTF-8; `lists` identifies the word lists, and the
// level-6 list gives the headwords of the words to teach (the page offers
// them to take away); the profile counts the rungs for `reader` (null: none).
CountedOutput oneTextReport(const char* reportPath, ReportFormat format, const std::string& textName,
                            const std::string& lists, const SortedStringList& level6List,
                            const ReportReader* reader);

// Makes `output` write the lesson too, into `wordsPath` (.csv, .tsv or
// .htm, see words_file.h): the words to teach `reader` (null: no ladder,
// words_file.h), the words its class knows left out, each with its first
// sentence in the text; the level-6 list gives the headwords of words the
// dictionary lacks.
void addWordsFile(CountedOutput& output, const char* wordsPath, const std::string& textName,
                  const SortedStringList& level6List, const ReportReader* reader);
