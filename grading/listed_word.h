// The lemmatizing lookup: a word belongs to a list when the list holds the word
// or one of a short fixed series of base forms made from its last letters.
#pragma once

#include <cstddef>

#include "text/string_list.h"

// Answers whether one candidate form is there; `context` is the caller's.
typedef bool (*CandidateTest)(const char* candidate, void* context);

// Offers the word and then its candidate base forms, in their fixed order, to
// `test`, and gives true at the first one it accepts; false when none is.
bool tryBaseForms(const char* word, CandidateTest test, void* context);

// The most letters a base form has fewer than its word: "stopping" gives
// "stop". So a word longer than every entry of a list by more than this is
// not in it.
const size_t kMostLettersCut = 4;

// True when `list` holds the word or one of its base forms.
bool isListedWord(const char* word, const SortedStringList& list);
