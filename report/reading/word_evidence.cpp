#include "report/reading/word_evidence.h"

WordJudgement judgeWord(const WordEvidence& e, bool properName) {
    uint64_t lower = e.uses[kUseInLower];
    uint64_t capital = e.uses[kUseCapitalAtStart] + e.uses[kUseCapitalInside];
    if (e.uses[kUseCapitals] > 0 && lower == 0) return kAcronymWord;
    if (capital == 0 || 5 * capital < 4 * (capital + lower)) return kCommonWord;
    return e.uses[kUseCapitalInside] > 0 || properName ? kNameWord : kCommonWord;
}

std::string writtenForm(const WordEvidence& e, WordJudgement judgement) {
    if (judgement == kAcronymWord) return std::string(e.capitals);
    if (judgement == kNameWord) return std::string(e.capitalised);
    return std::string();
}

void ReadingCounts::add(LineReading& line) {
    for (const ReadToken& token : line.tokens)
        words.add(line.wordOf(token), line.writtenOf(token), token.kind == ReadToken::kAbbreviation, token.writing);
    line.clearTokens();
    for (int k = 0; k < kSkippedKinds; ++k) {
        skipped[k] += line.skipped[k];
        line.skipped[k] = 0;
    }
    otherLetters += line.otherLetters;
    line.otherLetters = 0;
}
