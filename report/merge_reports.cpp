#include "report/merge_reports.h"

#include <utility>

MergeResult mergeReports(std::vector<ReadReport>& reports, const std::string& lists, MergedReport& merged,
                         size_t& refused) {
    merged = MergedReport();
    for (size_t r = 0; r < reports.size(); ++r) {
        if (reports[r].lists != lists) {
            refused = r;
            return MergeResult::kOtherLists;
        }
    }
    // The total of all the texts is the total of the reports' totals: the
    // same sums, a name where it is one in every text it stands in, the
    // level-6 headwords of the first text with the word, the other words'
    // found again; in time that grows with the reports' words, not with all
    // the texts' (a word of many texts is one word of its report's total).
    std::vector<const TextProfile*> totals;
    for (ReadReport& report : reports) {
        for (TextProfile& text : report.texts) merged.texts.push_back(std::move(text));
        for (FailedText& text : report.failed) merged.failed.push_back(std::move(text));
        totals.push_back(&report.total);
    }
    bool fits = reports.size() == 1 ? (merged.total = std::move(reports[0].total), true) : totalOf(totals, merged.total);
    for (ReadReport& report : reports) report.total = TextProfile();
    if (!fits) {
        merged = MergedReport();
        return MergeResult::kTooLarge;
    }
    return MergeResult::kMerged;
}
