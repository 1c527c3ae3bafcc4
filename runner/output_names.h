// The names under which the texts of a many-texts run write their outputs:
// DIR/NAME.level4.txt, DIR/NAME.level6.txt, DIR/NAME.other.txt, DIR/NAME.htm.
#pragma once

#include <string>
#include <vector>

// NAME is the input's file name without its extension (the last "." and what
// follows; a name whose only "." is its first byte keeps it). Names are given
// in the order of the inputs. When an earlier input has taken a NAME already,
// ASCII case ignored (Windows file names ignore it), the later one gets
// NAME-2, NAME-3, ..., the first of these that no earlier input has taken. So
// a/essay.txt and b/essay.txt become "essay" and "essay-2", whichever is larger.
// With `reportPages` each text also writes DIR/NAME.report.htm: a NAME then
// also takes NAME.report, so that no text's page is another's report page.
std::vector<std::string> outputNames(const std::vector<std::string>& inputs, bool reportPages = false);

// The file name of a path without its extension.
std::string baseNameOf(const std::string& path);

// The four output paths of a text, in gradeText's order: level-4 list, level-6
// list, other list, page.
std::vector<std::string> outputPathsOf(const std::string& folder, const std::string& name);

// A text's own report page, DIR/NAME.report.htm, for a run with report pages.
std::string reportPagePathOf(const std::string& folder, const std::string& name);
