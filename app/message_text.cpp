#include "app/message_text.h"

#include "app/fill_in.h"
#include "app/platform.h"
#include "app/startup.h"
#include "app/string_table.h"

std::string tableText(unsigned entry, const std::vector<std::string>& values) {
    String text = loadStringResource(entry, g_instance);
    return fillIn(text.text(), values);
}

unsigned noTextEntry(TextKind kind) {
    switch (kind) {
    case TextKind::kWordDocument:
        return kWordInputText;
    case TextKind::kPdf:
        return kPdfInputText;
    case TextKind::kNulBytes:
        return kNulBytesInputText;
    default:
        return kZipInputText;
    }
}

std::string usageText() { return tableText(kUsageText) + "\n" + tableText(kManyTextsUsageText); }

void showReport(const std::string& text) {
    platformMessageBox(nullptr, text.c_str(), g_appTitle.text(), kReportStyle);
}
