/*
 * Places words on the rungs of the ladder and sums a text's tokens by rung, to tell what share of
 * them a given reader knows. The rung of a word is settled in ladderPlace alone, which both
 * counting paths go through: one returns RungFigures, the other writes into the profile, from
 * which the last rungFiguresOf reads them back. A token counts on one rung or is left off them as
 * known apart. The questions about readers then need only those sums, not the words.
 */
#include "report/reader_level.h"

#include <cctype>
#include <string>

#include "report/names.h"
#include "report/reading/read_words.h"

namespace {

struct ReaderNames {
    Rung rung;
    const char* name;
    const char* key;
};

// In ascending order of rung, which readerNeeded relies on to find the lowest reader first.
const ReaderNames kReaders[] = {
    {Rung::Junior, "初中", "junior"}, {Rung::Senior, "高中", "senior"}, {Rung::Cet4, "四级", "cet4"},
    {Rung::Cet6, "六级", "cet6"},     {Rung::Kaoyan, "考研", "kaoyan"}, {Rung::IeltsToefl, "雅思", "ielts"},
    {Rung::Gre, "GRE", "gre"},
};

// Rung values start at 1 for the first rung, so Junior gives index 0 of the token arrays.
int indexOf(Rung rung) { return static_cast<int>(rung) - 1; }

}  // namespace

bool readerOfName(std::string_view name, Rung& reader) {
    std::string lower(name);
    // The cast keeps bytes beyond ASCII from reaching tolower as negative values, which is
    // undefined. The Chinese names are compared with the unchanged `name`, so "Cet4" matches by
    // key and "四级" by name.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const ReaderNames& r : kReaders) {
        if (name == r.name || lower == r.key) {
            reader = r.rung;
            return true;
        }
    }
    return false;
}

const char* readerKey(Rung reader) {
    for (const ReaderNames& r : kReaders)
        if (r.rung == reader) return r.key;
    return "beyond-gre";
}

const char* readerName(Rung reader) {
    for (const ReaderNames& r : kReaders)
        if (r.rung == reader) return r.name;
    return rungName(reader);
}

// The word's class sets the highest rung it can get, and a ladder entry can only lower it: a
// level-6 word listed at Senior becomes Senior, while a level-4 word listed at Gre stays Cet4. The
// band comes from the entry whichever rung wins.
LadderPlace ladderPlace(const Ladder& ladder, std::string_view word, int wordClass, bool families) {
    LadderPlace place{wordClass == kLevel4 ? Rung::Cet4 : wordClass == kLevel6 ? Rung::Cet6 : Rung::BeyondGre,
                      kOffList, std::string_view()};
    const LadderEntry* entry = ladder.find(word);
    if (entry) {
        if (entry->rung < place.rung) place.rung = entry->rung;
        place.band = entry->band;
    }
    // Families are asked only for a word still beyond GRE, so they never move one that its class
    // or the ladder has placed.
    if (!families || place.rung != Rung::BeyondGre) return place;
    // On no rung: its family's, from its entry's line or the families' own.
    place.family = entry ? entry->family : ladder.familyOf(word);
    if (!place.family.empty()) place.rung = ladder.familyRung(place.family);
    return place;
}

Rung wordRung(const Ladder& ladder, std::string_view word, int wordClass, bool families) {
    return ladderPlace(ladder, word, wordClass, families).rung;
}

bool knownToClass(const ReportReader* reader, std::string_view word) {
    return reader && reader->known && reader->known->holds(word, reader->ladder);
}

RungFigures rungFiguresOf(const TextProfile& profile, const Ladder& ladder, const KnownWords* known) {
    RungFigures figures;
    for (int c = 0; c < kWordClasses; ++c) {
        for (const WordCount& w : profile.words[c]) {
            // On a word of the lists the flags are kept but it counts as the
            // list's word, as the classes count it.
            if (c == kOther && (w.name || w.acronym || w.abbreviation)) {
                figures.knownApart += w.count;
            } else if (known && known->holds(w.word, &ladder)) {
                // Added to both, since knownToClass is a part of knownApart and not a further sum.
                // Names are tested first, so a name the class also knows is left out of
                // knownToClass.
                figures.knownApart += w.count;
                figures.knownToClass += w.count;
            } else {
                figures.tokens[indexOf(wordRung(ladder, w.word, c))] += w.count;
            }
        }
    }
    figures.all = profile.tokens;
    return figures;
}

uint64_t readerKnownTokens(const RungFigures& figures, Rung reader) {
    uint64_t known = figures.knownApart;
    for (int k = 0; k <= indexOf(reader) && k < kRungCount; ++k) known += figures.tokens[k];
    return known;
}

int64_t readerPermille(const RungFigures& figures, Rung reader) {
    return permille(readerKnownTokens(figures, reader), figures.all);
}

// With 1000 tokens, 100 known apart, 600 Junior and 200 Senior, the shares are 700 for Junior and
// 900 for Senior, so 900 wanted gives Senior.
Rung readerNeeded(const RungFigures& figures, int64_t permilleWanted) {
    if (figures.all == 0) return Rung::BeyondGre;
    for (const ReaderNames& r : kReaders)
        if (readerPermille(figures, r.rung) >= permilleWanted) return r.rung;
    return Rung::BeyondGre;
}

namespace {

// The flag tells a list given without any match from no list at all, as both leave the token count
// 0.
void noteKnownWords(TextProfile& profile, const KnownWords* known, uint64_t tokens) {
    profile.knownWordsGiven = known != nullptr;
    profile.knownWordsOfClass = known ? known->size() : 0;
    profile.knownTokensOfClass = tokens;
}

}  // namespace

void countRungs(TextProfile& profile, const Ladder& ladder, Rung reader, const KnownWords* known, bool families) {
    for (uint64_t& tokens : profile.rungTokens) tokens = 0;
    uint64_t ofClass = 0;
    for (int c = 0; c < kWordClasses; ++c) {
        for (WordCount& w : profile.words[c]) {
            // As rungFiguresOf counts them, from one lookup; every word gets
            // its band, the class's known words too.
            LadderPlace place = ladderPlace(ladder, w.word, c, families);
            // Set before names are skipped, so that they have a band too, and before countBands
            // runs at the end.
            w.band = place.band;
            if (c == kOther && (w.name || w.acronym || w.abbreviation)) continue;
            if (known && known->holds(w.word, &ladder)) ofClass += w.count;
            else profile.rungTokens[indexOf(place.rung)] += w.count;
        }
    }
    profile.reader = reader;
    profile.rungsCounted = true;
    profile.ladder = &ladder;
    profile.familiesCounted = families;
    noteKnownWords(profile, known, ofClass);
    countBands(profile);
}

void countRungs(TextProfile& profile, const TextCounts& counts, const Ladder& ladder, Rung reader,
                const KnownWords* known, bool families) {
    for (uint64_t& tokens : profile.rungTokens) tokens = 0;
    uint64_t ofClass = 0;
    for (ClassFigures& band : profile.bands) band = ClassFigures();
    for (int c = 0; c < kWordClasses; ++c) {
        for (size_t k = 0; k < counts.words[c].size(); ++k) {
            const WordView& w = counts.words[c][k];
            std::string_view word(w.bytes, w.length);
            if (c == kOther) {
                // Known apart, as profileOf decides it: a name, or what the
                // reading took for an acronym or abbreviation.
                bool apart = isName(word, w.capitals);
                // Reading and counts are matched by index. Where there is no reading, or it is
                // shorter, isName alone decides.
                if (counts.reading && k < counts.reading->words[kOther].size()) {
                    const ReadWord& read = counts.reading->words[kOther][k];
                    apart = apart || read.kind == ReadWord::kAcronym || read.kind == ReadWord::kAbbreviation;
                }
                if (apart) continue;
            }
            LadderPlace place = ladderPlace(ladder, word, c, families);
            profile.bands[place.band].tokens += w.count;
            ++profile.bands[place.band].types;
            if (known && known->holds(word, &ladder)) ofClass += w.count;
            else profile.rungTokens[indexOf(place.rung)] += w.count;
        }
    }
    profile.reader = reader;
    profile.rungsCounted = true;
    profile.ladder = &ladder;
    profile.familiesCounted = families;
    noteKnownWords(profile, known, ofClass);
}

RungFigures rungFiguresOf(const TextProfile& profile) {
    RungFigures figures;
    uint64_t onRungs = 0;
    for (int k = 0; k < kRungCount; ++k) {
        figures.tokens[k] = profile.rungTokens[k];
        onRungs += profile.rungTokens[k];
    }
    figures.all = profile.tokens;
    // The tokens on no rung are the ones known apart: 1000 tokens with 900 on rungs leave 100.
    // Without counted rungs the whole text would pass as known, and the comparison keeps the
    // unsigned subtraction from wrapping.
    figures.knownApart = profile.rungsCounted && profile.tokens > onRungs ? profile.tokens - onRungs : 0;
    figures.knownToClass = profile.knownTokensOfClass;
    return figures;
}
