// The words to teach are headwords, not the forms a text happens to use: a
// level-6 word goes under the entry of the level-6 list that the lookup
// matched (budgets, budgeted: budget), an other word under the shortest of
// its base forms by the suffix rules that is itself an other word of the
// same text (formats, formatted, formatting: format), or stands alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "report/text_profile.h"
#include "text/string_list.h"

// The entry of `level6` that holds `word` (lower case) or its base form; the
// word itself when none does (lists other than those it was graded with). A
// view of the list's entry, or `word`.
std::string_view level6Headword(std::string_view word, const SortedStringList& level6);

// Sets the headword of each of `other` (in ascending byte order): a base form
// that is among them, and that form's own headword in turn (a view of that
// word).
void findOtherHeadwords(std::vector<WordCount>& other);
// The same of a run's other words (in ascending byte order, as the pass hands
// them over): each one's headword by its place among them. A word table
// numbers its words in 32 bits.
std::vector<uint32_t> otherHeadwordPlaces(const std::vector<WordView>& other);
