/*
 * Answers the platform calls of the program under test without opening a window. A function takes
 * its reply from the script in g_fake or appends what it was given to a record there, and some do
 * both. A test calls resetFakePlatform, fills in the script, runs the code and then reads the
 * records. Box answers and file choices are queues taken from the front, so they must be scripted
 * in the order in which the code asks.
 */
#include "tests/fake_platform.h"

#include <cstdint>
#include <cstring>

#include "app/command_line.h"
#include "app/file_picker.h"
#include "app/main_dialog.h"
#include "app/program_objects.h"
#include "grading/grade_text.h"
#include "app/string_table.h"
#include "text/guarded_files.h"

FakePlatform g_fake;

void resetFakePlatform() {
    // A fresh object drops script and records together. The globals below belong to the program,
    // and what one test leaves in them would otherwise reach the next.
    g_fake = FakePlatform();
    for (String& slot : g_paths) slot = "";
    g_classicReports = ClassicReports();
    g_appTitle = "";
    g_level4Words.removeAll();
    g_level6Words.removeAll();
    g_wordListFiles = WordListFiles();
    g_instance = nullptr;
    for (FilePicker& picker : g_filePickers) picker = FilePicker();
    for (WindowHandle& edit : g_pathEdits) edit = nullptr;
    g_okButton = nullptr;
}

Shell fakeShell() { return {nullptr, "Lexorin", g_level4Words, g_level6Words, g_wordListFiles}; }

WindowHandle fakeControl(int id) {
    // The handle is only a number and must not be dereferenced. The offset keeps the handle of id
    // 0 apart from null: id 1001 gives 0x103E9, and fakeControlId takes the offset off again.
    return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(0x10000 + id));
}

int fakeControlId(WindowHandle control) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(control)) - 0x10000;
}

StringList platformCommandTokens() { return splitCommandLine(g_fake.commandLine.c_str()); }

int platformLoadString(InstanceHandle, unsigned entry, char* buffer, int size) {
    return copyBuiltInString(entry, buffer, size);
}

bool platformAskYesNo(WindowHandle owner, const char* question, const char* title) {
    // Recorded before an answer is looked for, so a question nobody scripted still shows up. A
    // std::string cannot be built from null, hence the empty text.
    g_fake.boxes.push_back({question ? question : "", title ? title : "", true, owner});
    // With answers holding a single false, the first question gets No and later ones get Yes.
    if (g_fake.answers.empty()) return true;
    bool answer = g_fake.answers.front();
    g_fake.answers.pop_front();
    return answer;
}

void platformShowMessage(WindowHandle owner, const char* text, const char* title) {
    g_fake.boxes.push_back({text ? text : "", title ? title : "", false, owner});
}

void platformShowFailure(WindowHandle owner, const char* text, const char* title) {
    // The last value sets the failure flag, which platformShowMessage leaves false; this is all
    // that tells the two kinds of box apart.
    g_fake.boxes.push_back({text ? text : "", title ? title : "", false, owner, true});
}

void platformShowInformation(const char* text, const char*) {
    g_fake.shownTexts.push_back(text ? text : "");
}

int platformRunMainDialog(InstanceHandle) {
    ++g_fake.dialogRuns;
    // Holds the slots of the latest run, while dialogRuns goes on counting.
    g_fake.slotsAtDialog.clear();
    for (const String& slot : g_paths) g_fake.slotsAtDialog.push_back(slot.text() ? slot.text() : "");
    return 2;
}

String platformExecutablePath() { return String(g_fake.executablePath.c_str()); }

WindowHandle platformDialogItem(WindowHandle, int id) {
    g_fake.dialogCalls.push_back("item " + std::to_string(id));
    return fakeControl(id);
}

void platformSetWindowText(WindowHandle window, const char* text) {
    int id = fakeControlId(window);
    // The text must not be null here. This list keeps the order of calls, and controlTexts the
    // last text for each id.
    g_fake.dialogCalls.push_back("text " + std::to_string(id) + " " + text);
    g_fake.controlTexts[id] = text;
}

void platformEnableWindow(WindowHandle window, bool enabled) {
    int id = fakeControlId(window);
    g_fake.dialogCalls.push_back("enable " + std::to_string(id) + (enabled ? " yes" : " no"));
    g_fake.controlEnabled[id] = enabled;
}

void platformSetDialogIcon(WindowHandle, InstanceHandle, int icon, int pixels, bool large) {
    g_fake.dialogCalls.push_back("icon " + std::to_string(icon) + " " + std::to_string(pixels) +
                                 (large ? " large" : " small"));
}

void platformEndDialog(WindowHandle, int code) {
    g_fake.dialogCalls.push_back("end " + std::to_string(code));
    g_fake.endCodes.push_back(code);
}

namespace {

std::optional<std::string> recordText(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

// The filter pairs up to and including the empty text that closes them.
std::optional<std::string> recordFilter(const char* filter) {
    if (!filter) return std::nullopt;
    // Each step passes one text and its NUL until end stands on the empty text. For "a\0b\0\0" it
    // moves from 0 to 2 to 4, and 5 bytes are kept, NULs included.
    const char* end = filter;
    while (*end) end += std::strlen(end) + 1;
    return std::string(filter, end - filter + 1);
}

}  // namespace

bool platformChooseFile(bool open, FileDialogRequest& request) {
    // Recorded first, because the answer below overwrites the file buffer and filterIndex; later,
    // fileWasEmpty would describe the reply.
    g_fake.fileDialogs.push_back({open, request.owner, request.instance,
                                  recordFilter(request.filter), request.filterIndex,
                                  request.file && !*request.file, request.fileSize,
                                  request.fileTitleSize, recordText(request.initialDir),
                                  recordText(request.title), request.flags,
                                  recordText(request.defaultExt), request.hook != nullptr});
    if (g_fake.fileChoices.empty()) return false;
    FakeFileChoice choice = g_fake.fileChoices.front();
    g_fake.fileChoices.pop_front();
    // The extra 1 is for the closing NUL: with a fileSize of 260, a path of 259 characters fits
    // and one of 260 is answered as a cancel. The choice is used up either way, and the request
    // stays unchanged.
    if (!choice.chosen || choice.path.size() + 1 > request.fileSize) return false;
    std::memcpy(request.file, choice.path.c_str(), choice.path.size() + 1);
    request.filterIndex = choice.filterIndex;
    return true;
}

String fileTypeName(const char* extension) {
    g_fake.dialogCalls.push_back(std::string("type ") + extension);
    // Uses find because operator[] would add an empty entry to the test's script.
    auto found = g_fake.fileTypeNames.find(extension);
    return String(found == g_fake.fileTypeNames.end() ? "" : found->second.c_str());
}

bool platformProgressTerminal() { return g_fake.progressTerminal; }
void platformShowProgress(const char* line) { g_fake.progressLines.push_back(line ? line : ""); }
int platformMessageLineLimit() { return g_fake.messageLineLimit; }
int platformMessageLineWidth() { return g_fake.messageLineWidth; }
bool platformNamesListFolders() { return g_fake.namesListFolders; }
bool platformRunsInsideArchive() { return g_fake.runsInsideArchive; }

void platformOpenDocument(const char* path) { g_fake.openedDocuments.push_back(path); }
