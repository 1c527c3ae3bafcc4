// The Win32 services of start-up and reporting: command line, string table,
// message boxes and the program's own path. Texts are in the ANSI code page.
#include <windows.h>

#include <string>

#include "app/platform.h"

const char* platformCommandLine() { return GetCommandLineA(); }

int platformLoadString(InstanceHandle instance, unsigned entry, char* buffer, int size) {
    HINSTANCE module = instance ? static_cast<HINSTANCE>(instance) : GetModuleHandleA(nullptr);
    return LoadStringA(module, entry, buffer, size);
}

// No is the default button, so that Enter, pressed out of habit, keeps the
// file. A box that cannot be shown at all is no answer No, and the run goes on.
bool platformAskYesNo(WindowHandle owner, const char* question, const char* title) {
    return MessageBoxA(static_cast<HWND>(owner), question, title,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDNO;
}

void platformShowMessage(WindowHandle owner, const char* text, const char* title) {
    MessageBoxA(static_cast<HWND>(owner), text, title, MB_OK | MB_ICONINFORMATION);
}

// A program of the GUI subsystem has no standard output to speak of.
void platformShowInformation(const char* text, const char* title) {
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONINFORMATION);
}

String platformExecutablePath() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A path cut short at the buffer's end is no path.
    if (n == 0 || n >= sizeof path) return String();
    return String(path);
}

namespace {

// A program of the GUI subsystem has a standard error only when its starter
// handed one over; it is a terminal when that is a console.
HANDLE errorConsole() {
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (!handle || handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_CHAR)
        return nullptr;
    return handle;
}

}  // namespace

bool platformProgressTerminal() { return errorConsole() != nullptr; }

void platformShowProgress(const char* line) {
    static size_t shownLength = 0;
    HANDLE console = errorConsole();
    if (!console) return;
    // The new text over the old from the start of the line, with spaces over
    // what is left of the old.
    std::string text = "\r";
    text += line ? line : "";
    size_t length = text.size() - 1;
    if (length < shownLength) text.append(shownLength - length, ' ');
    if (!line) text += '\r';
    shownLength = line ? length : 0;
    DWORD written;
    WriteFile(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A message box that grows past the screen cannot be read to its end.
int platformMessageLineLimit() { return 30; }

// The program comes as a zip, which Explorer opens like a folder: a program
// started from inside it runs without the word lists beside it.
bool platformUnpackedFromArchive() { return true; }
