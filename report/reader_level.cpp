#include "report/reader_level.h"

#include <cctype>
#include <string>

namespace {

struct ReaderNames {
    Rung rung;
    const char* name;
    const char* key;
};

const ReaderNames kReaders[] = {
    {Rung::Junior, "初中", "junior"}, {Rung::Senior, "高中", "senior"}, {Rung::Cet4, "四级", "cet4"},
    {Rung::Cet6, "六级", "cet6"},     {Rung::Kaoyan, "考研", "kaoyan"}, {Rung::IeltsToefl, "雅思", "ielts"},
    {Rung::Gre, "GRE", "gre"},
};

int indexOf(Rung rung) { return static_cast<int>(rung) - 1; }

}  // namespace

bool readerOfName(std::string_view name, Rung& reader) {
    std::string lower(name);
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

Rung wordRung(const Ladder& ladder, std::string_view word, int wordClass) {
    Rung rung = wordClass == kLevel4 ? Rung::Cet4 : wordClass == kLevel6 ? Rung::Cet6 : Rung::BeyondGre;
    const LadderEntry* entry = ladder.find(word);
    if (entry && entry->rung < rung) rung = entry->rung;
    return rung;
}

RungFigures rungFiguresOf(const TextProfile& profile, const Ladder& ladder) {
    RungFigures figures;
    for (int c = 0; c < kWordClasses; ++c) {
        for (const WordCount& w : profile.words[c]) {
            // On a word of the lists the flags are kept but it counts as the
            // list's word, as the classes count it.
            if (c == kOther && (w.name || w.acronym || w.abbreviation)) figures.knownApart += w.count;
            else figures.tokens[indexOf(wordRung(ladder, w.word, c))] += w.count;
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

Rung readerNeeded(const RungFigures& figures, int64_t permilleWanted) {
    if (figures.all == 0) return Rung::BeyondGre;
    for (const ReaderNames& r : kReaders)
        if (readerPermille(figures, r.rung) >= permilleWanted) return r.rung;
    return Rung::BeyondGre;
}
