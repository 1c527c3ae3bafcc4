// The names of a text: a word of the other class that is written with a
// capital first letter wherever it stands, and either stands so inside a
// sentence at least once or is one of SCOWL's proper names. A common word
// that only ever starts sentences ("Meticulous care ...") is no name. The
// pass notes how each word was written (WordCapitals); the report decides.
#pragma once

#include <cstdint>
#include <string_view>

// `word` in lower case, `capitals` as the pass noted them (WordCapitals).
bool isName(std::string_view word, uint8_t capitals);
