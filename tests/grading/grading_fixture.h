// Runs gradeText in a scratch folder and reads back what it wrote.
#pragma once

#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "tests/test_files.h"

// A word in the page's markup of a level-6 word and of an other word.
std::string green(const std::string& word);
std::string red(const std::string& word);

// LF to CR LF, as the text-mode writer stores it on disk.
std::string onDisk(const std::string& text);

struct Graded {
    GradeResult result;
    std::string level4;  // the three found-word files and the page, as bytes on disk
    std::string level6;
    std::string other;
    std::string page;
};

SortedStringList wordList(const std::vector<std::string>& words);

// Grades `input` (raw bytes on disk) against the two lists, on up to
// `helpers` threads beside the calling one.
Graded gradeBytes(const std::string& input, const SortedStringList& level4,
                  const SortedStringList& level6, unsigned helpers = kHelpersOfMachine);
