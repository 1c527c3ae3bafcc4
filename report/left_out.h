// What the reading of a text left out, by kind: the names the reports give
// each kind, and the fine print that says it.
#pragma once

#include <string>

#include "report/text_profile.h"

struct SkippedLook {
    const char* key;   // its JSON key and CSV column: "url", "email", ...
    const char* name;  // as the pages name it: "网址", "邮箱", ...
};
extern const SkippedLook kSkippedLooks[kSkippedKinds];

// "未计入：网址 12 处、邮箱 2 处、代码与路径 340 处"..., the kinds the text
// has any of, in the order of SkippedKind; empty when nothing was left out.
std::string leftOutText(const TextProfile& profile);
