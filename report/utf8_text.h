// UTF-8 checked the one way every report does it: names in the pages, the
// JSON and the CSV, and the text of the report page. A byte sequence that is
// no character becomes one U+FFFD for its longest start of a character (at
// least one byte), as browsers and the JSON library replace it too, so that a
// name reads the same in every report.
#pragma once

#include <string>

// The UTF-8 character at p (p < end): its length, 1 to 4. 0 when the bytes
// there are no character, `bad` then the number of bytes that one U+FFFD
// stands for; -1 when they are the start of a character that `end` cuts
// (`bad` is then how many there are, should no more come).
int utf8Length(const unsigned char* p, const unsigned char* end, int& bad);

// The text with each sequence that is not UTF-8 replaced by U+FFFD, never dropped.
std::string utf8OrReplaced(const std::string& text);
