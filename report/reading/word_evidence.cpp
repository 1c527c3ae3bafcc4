#include "report/reading/word_evidence.h"

namespace {

void keepFirst(std::string& kept, const std::string& form) {
    if (!form.empty() && (kept.empty() || form < kept)) kept = form;
}

}  // namespace

void WordEvidence::add(const ReadToken& token) {
    ++count;
    ++uses[token.writing];
    abbreviation = abbreviation || token.kind == ReadToken::kAbbreviation;
    if (token.writing == kUseCapitalAtStart || token.writing == kUseCapitalInside) keepFirst(capitalised, token.written);
    else if (token.writing == kUseCapitals || token.writing == kUseNoEvidence) keepFirst(capitals, token.written);
}

void WordEvidence::add(const WordEvidence& other) {
    count += other.count;
    for (int k = 0; k <= kUseNoEvidence; ++k) uses[k] += other.uses[k];
    abbreviation = abbreviation || other.abbreviation;
    keepFirst(capitalised, other.capitalised);
    keepFirst(capitals, other.capitals);
}

WordJudgement judgeWord(const WordEvidence& e, bool properName) {
    uint64_t lower = e.uses[kUseInLower];
    uint64_t capital = e.uses[kUseCapitalAtStart] + e.uses[kUseCapitalInside];
    if (e.uses[kUseCapitals] > 0 && lower == 0) return kAcronymWord;
    if (capital == 0 || 5 * capital < 4 * (capital + lower)) return kCommonWord;
    return e.uses[kUseCapitalInside] > 0 || properName ? kNameWord : kCommonWord;
}

std::string writtenForm(const WordEvidence& e, WordJudgement judgement) {
    if (judgement == kAcronymWord) return e.capitals;
    if (judgement == kNameWord) return e.capitalised;
    return std::string();
}

void ReadingCounts::add(LineReading& line) {
    for (ReadToken& token : line.tokens) words[token.word].add(token);
    line.tokens.clear();
    for (int k = 0; k < kSkippedKinds; ++k) {
        skipped[k] += line.skipped[k];
        line.skipped[k] = 0;
    }
    otherLetters += line.otherLetters;
    line.otherLetters = 0;
}

void ReadingCounts::add(const ReadingCounts& other) {
    for (const auto& entry : other.words) words[entry.first].add(entry.second);
    for (int k = 0; k < kSkippedKinds; ++k) skipped[k] += other.skipped[k];
    otherLetters += other.otherLetters;
}
