// A text of a many-texts run that was not graded, as the reports name it,
// below the texts graded.
#pragma once

#include <string>

struct FailedText {
    std::string name;    // as a report names a graded text: its file name without its folder, UTF-8
    std::string label;   // the input as given, as the summary page names the texts
    std::string reason;  // why it failed, UTF-8
};
