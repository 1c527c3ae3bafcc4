#include "app/message_text.h"

#include "app/fill_in.h"
#include "app/platform.h"
#include "app/startup.h"
#include "app/string_table.h"

std::string tableText(unsigned entry, const std::vector<std::string>& values) {
    String text = loadStringResource(entry, g_instance);
    return fillIn(text.text(), values);
}

std::string usageText() { return tableText(kUsageText) + "\n" + tableText(kManyTextsUsageText); }

void showReport(const std::string& text) {
    platformMessageBox(nullptr, text.c_str(), g_appTitle.text(), kReportStyle);
}
