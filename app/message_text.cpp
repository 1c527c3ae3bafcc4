#include "app/message_text.h"

#include "app/fill_in.h"
#include "app/platform.h"
#include "app/startup.h"

std::string tableText(unsigned entry, const std::vector<std::string>& values) {
    String text = loadStringResource(entry, g_instance);
    return fillIn(text.text(), values);
}

void showReport(const std::string& text) {
    platformMessageBox(nullptr, text.c_str(), g_appTitle.text(), kReportStyle);
}
