// What a profile tells a teacher: the band its known coverage stands in, or
// why it gives none (too few words, or too little English beside the text's
// other writing), and the sentence that says it. One piece of code for every
// place that says it: the report page, the summary page, CSV and JSON.
#pragma once

#include <cstdint>
#include <string>

#include "report/text_profile.h"

// Under this many counted tokens a coverage says nothing of a text.
const uint64_t kVerdictTokens = 100;

enum class Band { k98, k95, kBelow, kShort, kFewEnglish };

struct Verdict {
    Band band;
    // The known share of the counted tokens, in tenths of a percent; -1 for
    // a text without words.
    int64_t known;
    // Whether the English words are few beside the text's other characters
    // (a Chinese text with English in it): a verdict, where there is one,
    // is for those words only.
    bool fewEnglish;
};

// A profile's English is few when its tokens are fewer than its characters
// of other writing (a Chinese character stands for about a word).
Verdict verdictOf(const TextProfile& profile);

// The band as JSON and CSV give it: "98", "95", "below", "short",
// "few-english".
const char* bandKey(Band band);
// The reader whose known words the coverage counts: the profile's reader
// where its rungs are counted (reader_level.h), else the one who knows the
// level-4 and level-6 lists ("cet6"); each also knows names, acronyms and
// abbreviations. And the tokens that reader knows, and their share.
const char* verdictReader(const TextProfile& profile);
uint64_t verdictKnownTokens(const TextProfile& profile);
int64_t verdictPermille(const TextProfile& profile);

// The band's CSS class and its word on the page ("达到 98%", "太短").
const char* bandStyle(const Verdict& verdict);
const char* bandMark(const Verdict& verdict);
// What a teacher does with the text, naming only the classes it has words
// of ("请先讲解超纲词" where it has no level-6 word); for the profile's
// reader where its rungs are counted ("请先讲解四级以上的生词").
std::string verdictSentence(const TextProfile& profile, const Verdict& verdict);

// For the profile's reader, where its rungs are counted (empty elsewhere, and
// without tokens): "四级水平的学生：已认识 94.2%".
std::string readerHeadline(const TextProfile& profile);
// The readers the text needs, where its rungs are counted and it gives a
// verdict (empty elsewhere): "读懂约需六级（95%），独立阅读约需考研（98%）";
// a share not even a GRE reader knows is "超出 GRE".
std::string readerAnswer(const TextProfile& profile, const Verdict& verdict);
