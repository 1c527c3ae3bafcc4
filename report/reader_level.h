// The reader a report is made for, from 初中 to GRE: which words such a reader
// knows, and what share of a text's running words (tokens) that is. A word's
// rung is per word, whatever the text, so the figures per rung of several
// texts add up to those of them all: a reader is only a view of a profile.
#pragma once

#include <cstdint>
#include <string_view>

#include "grading/text_counts.h"
#include "report/known_words.h"
#include "report/ladder.h"
#include "report/text_profile.h"

// The readers are the rungs from 初中 to GRE (超出 GRE is no reader's level).
const Rung kFirstReader = Rung::Junior;
const Rung kLastReader = Rung::Gre;
const int kReaderCount = 7;
const Rung kDefaultReader = Rung::Cet4;

// A reader by its name: "初中", "高中", "四级", "六级", "考研", "雅思", "GRE",
// or "junior", "senior", "cet4", "cet6", "kaoyan", "ielts", "gre" (any case).
// False for any other name.
bool readerOfName(std::string_view name, Rung& reader);
// The reader's key as JSON and CSV give it: "junior" … "gre".
const char* readerKey(Rung reader);
// The reader's name on the pages: "初中" … "GRE" ("雅思" for 雅思/托福).
const char* readerName(Rung reader);

// The rung of a word of the classic class `wordClass`: the lower of its
// ladder rung and its class's (a level-4 word is 四级 at most, a level-6 word
// 六级 at most); a word neither lists is beyond GRE.
// With `families`, a word on no rung whose family base is on one (laziness:
// lazy, Ladder::familyOf) takes that base's rung.
Rung wordRung(const Ladder& ladder, std::string_view word, int wordClass, bool families = true);
// The same rung, and the frequency band of the headword the ladder reaches
// (off-list where it reaches none), from one lookup; and the family base the
// rung came from, if it did.
struct LadderPlace {
    Rung rung;
    uint8_t band;
    std::string_view family;
};
LadderPlace ladderPlace(const Ladder& ladder, std::string_view word, int wordClass, bool families = true);

// A profile's tokens by rung, and those every reader knows apart from any
// rung: names, acronyms and abbreviations, and the words the class knows
// (`known`, where given: known_words.h).
struct RungFigures {
    uint64_t tokens[kRungCount] = {};  // by rung, Junior first
    uint64_t knownApart = 0;
    uint64_t knownToClass = 0;         // the part of knownApart the class's words make
    uint64_t all = 0;                  // the profile's tokens
};
RungFigures rungFiguresOf(const TextProfile& profile, const Ladder& ladder, const KnownWords* known = nullptr);

// The tokens a reader at `reader` knows: the rungs up to it and those known
// apart; and their share of all, in tenths of a percent (-1 without tokens).
uint64_t readerKnownTokens(const RungFigures& figures, Rung reader);
int64_t readerPermille(const RungFigures& figures, Rung reader);
// The lowest reader who knows at least `permilleWanted` of the tokens;
// Rung::BeyondGre when not even a GRE reader does (or without tokens).
Rung readerNeeded(const RungFigures& figures, int64_t permilleWanted);

// The tokens by rung of a profile, for `reader`, into its rungTokens, and
// its tokens and types by band into its bands (each word's band set too):
// from its words, or, for a profile of figures alone, from the counts it was
// made of (its words, names and reading as figuresOf takes them). The words
// the class knows (`known`, where given) are on no rung: every reader knows
// them, and their tokens go to the profile's knownTokensOfClass; they keep
// their bands.
// Without `families` (--no-families) a family word stays on no rung.
void countRungs(TextProfile& profile, const Ladder& ladder, Rung reader, const KnownWords* known = nullptr,
                bool families = true);
void countRungs(TextProfile& profile, const TextCounts& counts, const Ladder& ladder, Rung reader,
                const KnownWords* known = nullptr, bool families = true);
// A profile's counted rungs as figures (all zero where it has none).
RungFigures rungFiguresOf(const TextProfile& profile);

// The ladder and reader a run's reports count rungs for, and the class's own
// known words (--known; null: none given): made by a run that writes a
// report, a words file or a merge once it has loaded the ladder, and handed
// down to where its profiles are made (profileOf, figuresOf, profileOfWords)
// and its words to teach are chosen; where none is handed (null) they count
// no rungs.
struct ReportReader {
    const Ladder* ladder;
    Rung reader;
    const KnownWords* known = nullptr;
    // Whether a word on no rung takes its family base's (--no-families: not).
    bool families = true;
};

// Whether the class knows `word` (lower case): never where no known words
// were given, nor where no reader is handed.
bool knownToClass(const ReportReader* reader, std::string_view word);
