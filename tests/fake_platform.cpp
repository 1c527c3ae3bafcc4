#include "tests/fake_platform.h"

#include "app/startup.h"
#include "app/string_table.h"

FakePlatform g_fake;

void resetFakePlatform() {
    g_fake = FakePlatform();
    for (String& slot : g_paths) slot = "";
    g_appTitle = "";
    g_level4Words.removeAll();
    g_level6Words.removeAll();
    g_instance = nullptr;
}

const char* platformCommandLine() { return g_fake.commandLine.c_str(); }

int platformLoadString(InstanceHandle, unsigned entry, char* buffer, int size) {
    return copyBuiltInString(entry, buffer, size);
}

int platformMessageBox(WindowHandle owner, const char* text, const char* title, unsigned style) {
    g_fake.boxes.push_back({text ? text : "", title ? title : "", style, owner});
    if (style != kQuestionStyle) return 1;
    if (g_fake.answers.empty()) return 6;
    int answer = g_fake.answers.front();
    g_fake.answers.pop_front();
    return answer;
}

int platformRunMainDialog(InstanceHandle) {
    ++g_fake.dialogRuns;
    g_fake.slotsAtDialog.clear();
    for (const String& slot : g_paths) g_fake.slotsAtDialog.push_back(slot.text() ? slot.text() : "");
    return 2;
}

String platformExecutablePath() { return String(g_fake.executablePath.c_str()); }
