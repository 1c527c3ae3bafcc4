#include "report/reading/read_words.h"

#include <algorithm>

#include "grading/listed_word.h"
#include "report/proper_names.h"

TextReadingResult gradeReading(const ReadingCounts& counts, const SortedStringList& level4,
                               const SortedStringList& level6) {
    TextReadingResult result;
    for (const auto& entry : counts.words) {
        const std::string& word = entry.first;
        const WordEvidence& evidence = entry.second;
        ReadWord read;
        read.word = word;
        read.count = evidence.count;
        int wordClass = isListedWord(word.c_str(), level4)   ? kLevel4
                        : isListedWord(word.c_str(), level6) ? kLevel6
                                                             : kOther;
        if (wordClass == kOther) {
            if (evidence.abbreviation) {
                read.kind = ReadWord::kAbbreviation;
            } else {
                WordJudgement judgement = judgeWord(evidence, isProperName(word));
                read.kind = judgement == kNameWord      ? ReadWord::kName
                            : judgement == kAcronymWord ? ReadWord::kAcronym
                                                        : ReadWord::kCommon;
                read.written = writtenForm(evidence, judgement);
            }
        }
        result.words[wordClass].push_back(std::move(read));
    }
    for (auto& words : result.words)
        std::sort(words.begin(), words.end(), [](const ReadWord& a, const ReadWord& b) { return a.word < b.word; });
    for (int k = 0; k < kSkippedKinds; ++k) result.skipped[k] = counts.skipped[k];
    result.otherCharacters = counts.otherLetters;
    return result;
}

void useReading(TextCounts& counts, const TextReadingResult& result) {
    for (int c = 0; c < kWordClasses; ++c) {
        std::vector<WordView>& views = counts.words[c];
        views.clear();
        views.reserve(result.words[c].size());
        for (const ReadWord& w : result.words[c])
            views.push_back({w.word.data(), w.word.size(), w.count,
                             static_cast<uint8_t>(w.kind == ReadWord::kName ? kCapitalInside : kWrittenLower)});
    }
    counts.reading = &result;
}
