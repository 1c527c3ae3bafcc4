/*
 * Loads string-table entries, fills their values in, and hands finished texts to the platform's
 * message functions under the shell's title.
 */
#include "app/message_text.h"

#include "app/fill_in.h"
#include "app/platform.h"
#include "app/string_table.h"

std::string tableText(const Shell& shell, unsigned entry, const std::vector<std::string>& values) {
    String text = loadStringResource(entry, shell.instance);
    return fillIn(text.text(), values);
}

std::string refusalText(const Shell& shell, TargetRefusal refusal, const std::string& path) {
    if (refusal == TargetRefusal::kFolder) return tableText(shell, kOutputIsFolderText, {path});
    if (refusal == TargetRefusal::kPipeOrDevice) return tableText(shell, kOutputIsPipeOrDeviceText, {path});
    // Empty for other refusals: on that, runMerge shows its own failure text instead.
    return std::string();
}

std::string shownName(const Shell& shell, const std::string& path) {
    return path.empty() ? tableText(shell, kEmptyPathName) : path;
}

std::string usageText(const Shell& shell) {
    // The POSIX platformRunMainDialog joins the same two entries itself, so a change of order or
    // separator belongs in both.
    return tableText(shell, kUsageText) + "\n" + tableText(shell, kManyTextsUsageText);
}

void showReport(const Shell& shell, const std::string& text) {
    platformShowMessage(nullptr, text.c_str(), shell.title);
}

void showFailure(const Shell& shell, const std::string& text) {
    platformShowFailure(nullptr, text.c_str(), shell.title);
}
