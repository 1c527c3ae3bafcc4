// The Win32 services of start-up and reporting: command line, string table,
// message boxes and the program's own path. Texts are in the ANSI code page,
// or in UTF-8 where the program chose so (os/system_names.h).
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/archive_folder.h"
#include "app/command_line.h"
#include "app/platform.h"
#include "os/system_names.h"

StringList platformCommandTokens() { return splitCommandLine(GetCommandLineA()); }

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

namespace {

// The full path of the program's file, however long: GetModuleFileNameW cuts
// a path short at the buffer's end, so the buffer grows until it holds it.
std::wstring programPath() {
    std::vector<wchar_t> path(MAX_PATH + 1);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        if (n < path.size()) break;
        if (path.size() > 32768) return std::wstring();
        path.resize(path.size() * 2);
    }
    std::wstring program(path.data());
    // A program started by a name of the long form "\\?\C:\..." is named
    // plainly; the calls that take a name add the prefix where it is needed.
    const std::wstring prefix = L"\\\\?\\";
    if (program.compare(0, prefix.size(), prefix) == 0 && program.size() > prefix.size() + 2 &&
        program[prefix.size() + 1] == L':')
        program.erase(0, prefix.size());
    return program;
}

// A name in its long form: the temporary folder may be given in the short
// form of 8.3 names (C:\Users\ADMINI~1\...), the program's path in the long one.
std::wstring longForm(const std::wstring& path) {
    DWORD n = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (n == 0) return path;
    std::vector<wchar_t> buffer(n + 1);
    DWORD m = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    return m > 0 && m < buffer.size() ? std::wstring(buffer.data()) : path;
}

std::string utf8Of(const std::wstring& wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], n, nullptr, nullptr);
    text.resize(static_cast<size_t>(n) - 1);
    return text;
}

}  // namespace

String platformExecutablePath() {
    std::wstring path = programPath();
    // Nor is one that the code page of the program's names cannot spell.
    std::string name = nameOfWide(path.c_str());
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

// A message box that grows past the screen cannot be read to its end, nor
// closed: its OK button is below the screen's edge. As many lines of the
// message font as the screen's work area holds, less some eight that the
// box's caption, margins and button take; at most 30, as much as anyone
// reads in a box.
int platformMessageLineLimit() {
    const int kMost = 30, kFewest = 8, kFrameLines = 8;
    RECT work;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) ||
        !SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return kFewest;
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW text;
    BOOL measured = GetTextMetricsW(screen, &text);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    int line = measured ? text.tmHeight + text.tmExternalLeading : 0;
    if (line <= 0) return kFewest;
    int lines = (work.bottom - work.top) / line - kFrameLines;
    return lines < kFewest ? kFewest : lines > kMost ? kMost : lines;
}

// A box wraps its text at a width of its own: Wine's at some 44 columns of
// the message font (22 Chinese characters), Windows' wider. 40 keeps the
// count of the lines a text takes on the safe side.
int platformMessageLineWidth() { return 40; }

bool platformNamesListFolders() { return true; }

bool platformRunsInsideArchive() {
    std::wstring program = longForm(programPath());
    size_t separator = program.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return false;
    DWORD n = GetTempPathW(0, nullptr);
    if (n == 0) return false;
    std::vector<wchar_t> temporary(n + 1);
    DWORD m = GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data());
    if (m == 0 || m >= temporary.size()) return false;
    return isArchiveTemporaryFolder(utf8Of(program.substr(0, separator)), utf8Of(longForm(temporary.data())));
}
