// The Win32 services of start-up and reporting: command line, string table,
// message boxes and the program's own path. Texts are in the ANSI code page,
// or in UTF-8 where the program chose so (os/system_names.h).
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/platform.h"
#include "os/system_names.h"

const char* platformCommandLine() { return GetCommandLineA(); }

int platformLoadString(InstanceHandle instance, unsigned entry, char* buffer, int size) {
    HINSTANCE module = instance ? static_cast<HINSTANCE>(instance) : GetModuleHandleA(nullptr);
    if (!namesInUtf8()) return LoadStringA(module, entry, buffer, size);
    if (size <= 0) return 0;
    // No more characters than bytes are wanted.
    std::vector<wchar_t> wide(static_cast<size_t>(size));
    std::string utf8 = LoadStringW(module, entry, wide.data(), size) > 0 ? nameOfWide(wide.data()) : "";
    int length = static_cast<int>(utf8.size());
    if (length > size - 1) length = size - 1;
    std::memcpy(buffer, utf8.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

namespace {

// A message box in the code page of the program's texts.
int showBox(WindowHandle owner, const char* text, const char* title, UINT style) {
    if (!namesInUtf8()) return MessageBoxA(static_cast<HWND>(owner), text, title, style);
    return MessageBoxW(static_cast<HWND>(owner), wideName(text).c_str(), wideName(title).c_str(), style);
}

}  // namespace

// No is the default button, so that Enter, pressed out of habit, keeps the
// file. A box that cannot be shown at all is no answer No, and the run goes on.
bool platformAskYesNo(WindowHandle owner, const char* question, const char* title) {
    return showBox(owner, question, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDNO;
}

void platformShowMessage(WindowHandle owner, const char* text, const char* title) {
    showBox(owner, text, title, MB_OK | MB_ICONINFORMATION);
}

void platformShowFailure(WindowHandle owner, const char* text, const char* title) {
    showBox(owner, text, title, MB_OK | MB_ICONERROR);
}

// A program of the GUI subsystem has no standard output to speak of.
void platformShowInformation(const char* text, const char* title) {
    showBox(nullptr, text, title, MB_OK | MB_ICONINFORMATION);
}

String platformExecutablePath() {
    wchar_t path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    // A path cut short at the buffer's end is no path; nor is one that the
    // code page of the program's names cannot spell.
    if (n == 0 || n >= MAX_PATH + 1) return String();
    std::string name = nameOfWide(path);
    if (name.empty() || wideName(name.c_str()) != path) return String();
    return String(name.c_str());
}

void platformOpenDocument(const char* path) {
    ShellExecuteW(nullptr, L"open", wideName(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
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
