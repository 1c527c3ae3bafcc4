// Runs gradeText in a scratch folder and reads back what it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// Grades `input` with a counted output beside the four, on up to `helpers`
// threads, and gives what the counted output was handed.
struct CountedRun {
    GradeResult result;
    uint64_t bytes = 0;
    std::vector<std::pair<std::string, uint64_t>> words[3];
    // How each other word was written (WordCapitals), in the words' order.
    std::vector<std::pair<std::string, unsigned>> capitals;
    std::string written;  // what `write` put in the counted output's file
};

CountedRun gradeCounted(const std::string& input, const SortedStringList& level4,
                        const SortedStringList& level6, unsigned helpers = kHelpersOfMachine);
