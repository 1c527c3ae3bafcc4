/*
 * Judges from a word's counted uses whether it is a name, an acronym or neither, picks the
 * spelling to show for it, and moves what a line's reading gathered into running counts. Judging
 * only reads the evidence; adding empties the line's tokens and tallies.
 */
#include "report/reading/word_evidence.h"

WordJudgement judgeWord(const WordEvidence& e, bool properName) {
    uint64_t lower = e.uses[kUseInLower];
    uint64_t capital = e.uses[kUseCapitalAtStart] + e.uses[kUseCapitalInside];
    if (e.uses[kUseCapitals] > 0 && lower == 0) return kAcronymWord;
    // A share under 80% in whole numbers: 4 capitalised uses and 1 lower give 20 < 20, so the word
    // may be a name; 3 and 1 give 15 < 16, a common word.
    if (capital == 0 || 5 * capital < 4 * (capital + lower)) return kCommonWord;
    return e.uses[kUseCapitalInside] > 0 || properName ? kNameWord : kCommonWord;
}

std::string writtenForm(const WordEvidence& e, WordJudgement judgement) {
    if (judgement == kAcronymWord) return std::string(e.capitals);
    if (judgement == kNameWord) return std::string(e.capitalised);
    return std::string();
}

void ReadingCounts::add(LineReading& line) {
    // The slots of the line's words asked for first, then the entries they
    // name, so that with many distinct words their misses in memory overlap.
    std::vector<uint64_t>& hashes = line.hashes;
    hashes.clear();
    for (const ReadToken& token : line.tokens) {
        uint64_t hash = EvidenceTable::hashOf(line.wordOf(token));
        words.prefetch(hash);
        hashes.push_back(hash);
    }
    for (uint64_t hash : hashes) words.prefetchEntry(hash);
    for (size_t k = 0; k < line.tokens.size(); ++k) {
        const ReadToken& token = line.tokens[k];
        words.add(line.wordOf(token), hashes[k], line.writtenOf(token), token.kind == ReadToken::kAbbreviation,
                  token.writing);
    }
    line.clearTokens();
    // Zeroed once added, so that a reading used again counts nothing twice.
    for (int k = 0; k < kSkippedKinds; ++k) {
        skipped[k] += line.skipped[k];
        line.skipped[k] = 0;
    }
    otherLetters += line.otherLetters;
    line.otherLetters = 0;
}
