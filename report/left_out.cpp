/*
 * Joins the kinds with a nonzero count into one line; the table must keep the order by which the
 * counts in `skipped` are indexed.
 */
#include "report/left_out.h"

const SkippedLook kSkippedLooks[kSkippedKinds] = {
    {"url", "网址"}, {"email", "邮箱"}, {"code", "代码与路径"}, {"number", "数字"}, {"letter", "单个字母"},
};

std::string leftOutText(const TextProfile& p) {
    std::string text;
    for (int k = 0; k < kSkippedKinds; ++k) {
        if (!p.skipped[k]) continue;
        text += text.empty() ? "未计入：" : "、";
        text += std::string(kSkippedLooks[k].name) + " " + std::to_string(p.skipped[k]) + " 处";
    }
    return text;
}
