// Drives lexorin.exe from inside Windows (or Wine) the way a person would: it
// starts the program, finds its windows, reads their texts and states, presses
// buttons, fills the common file dialogs and answers message boxes. The program
// carries no test hook; everything goes through ordinary window messages.
//
// The steps come on the command line and run in order; the first one that
// fails ends the run with exit code 1 and a message, and the program is ended.
//
//   cd DIR                  working folder of the program started next
//   start APP CMDLINE       start APP (the full path of lexorin.exe) with the
//                           raw command line CMDLINE
//   shell FILE PARAMS       open FILE as Explorer does (ShellExecuteEx) with the
//                           parameters PARAMS, as when files are dropped on it;
//                           the process it starts is the program of the steps
//   icon OWNER KIND         the message box that opens (OWNER as for box) shows
//                           the icon KIND, "error" (red) or "information"
//                           (blue), told by the colours of its picture; the
//                           box stays open for the next step
//   fits OWNER START        the message box that opens (OWNER as for box) lies
//                           wholly on the screen, its OK button too, and its
//                           text begins with START; OK closes it
//   box OWNER TEXT BUTTON   a message box titled "Lexorin" holds TEXT; OWNER is
//                           "none" (and no main dialog is open) or "dialog";
//                           "elsewhere": no owner, in any process (the program
//                           started by a program of the steps); BUTTON ("ok",
//                           "yes" or "no") closes it; "enter" presses Enter
//                           in a question, which must then close it
//   dialog                  the main dialog is open
//   text ID TEXT            control ID of the main dialog shows TEXT
//   enabled ID yes|no       control ID of the main dialog is enabled or not
//   click ID                press button ID of the main dialog (BM_CLICK)
//   filetype TEXT           the common file dialog that opened shows the file
//                           type TEXT (the selected filter's name)
//   choose PATH             the common file dialog that opened takes PATH
//   replace PATH            the save dialog that opened takes PATH, a file that
//                           exists, and its own question whether to replace the
//                           file is answered Yes
//   cancel                  the common file dialog that opened is cancelled
//   esc                     press Esc in the main dialog
//   wmclose                 send WM_CLOSE to the main dialog
//   shot FILE               save a picture of the main dialog as a BMP file
//   screen FILE             save a picture of the whole screen as a BMP file
//   exit CODE               the program ends with exit code CODE
//   module TEXT             the running program has loaded a module whose path
//                           holds TEXT (case ignored)
//   version FILE BLOCK KEY TEXT
//                           the version resource of FILE holds TEXT under
//                           \StringFileInfo\BLOCK\KEY
//
// The driver reads its own arguments wide and holds every text in UTF-8, so
// that names outside the ANSI code page pass through it unchanged; texts are
// compared byte for byte in UTF-8.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring result(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &result[0], n);
    result.resize(result.size() - 1);
    return result;
}

std::string utf8(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(n > 0 ? n : 1), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], n, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

const DWORD kPatience = 30000;  // ms to wait for a window or the program's end
const int kMessageTextId = 0xFFFF;  // the static text of a message box
const int kFileNameBox = 0x47C;     // cmb13: the file-name box of a file dialog
const int kFileTypeBox = 0x470;     // cmb1: the file-type box of a file dialog
const int kFirstPathBox = 1001;

PROCESS_INFORMATION g_program = {};
std::string g_folder;
HWND g_dialog = nullptr;

[[noreturn]] void fail(const std::string& what) {
    std::printf("driver: FAILED: %s\n", what.c_str());
    std::fflush(stdout);
    if (g_program.hProcess) TerminateProcess(g_program.hProcess, 99);
    std::exit(1);
}

std::string className(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The caption of a top-level window.
std::string windowText(HWND window) {
    wchar_t text[2048] = L"";
    GetWindowTextW(window, text, 2048);
    return utf8(text);
}

// The text of a control. Asked of another process's window, GetWindowText
// gives only the caption it was created with; GetDlgItemText sends WM_GETTEXT.
std::string controlText(HWND parent, int id) {
    // A box that names hundreds of texts holds more than a screen of text.
    std::vector<wchar_t> text(1 << 20, L'\0');
    GetDlgItemTextW(parent, id, text.data(), static_cast<int>(text.size()));
    return utf8(text.data());
}

enum class Kind { MainDialog, MessageBox, FileDialog, Other };

Kind kindOf(HWND window) {
    if (className(window) != "#32770") return Kind::Other;
    if (GetDlgItem(window, kFirstPathBox)) return Kind::MainDialog;
    if (GetDlgItem(window, kFileNameBox)) return Kind::FileDialog;
    if (GetDlgItem(window, kMessageTextId)) return Kind::MessageBox;
    return Kind::Other;
}

struct Search {
    Kind kind;
    bool anyProcess;  // then only windows titled "Lexorin"
    HWND found;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!IsWindowVisible(window)) return TRUE;
    if (search->anyProcess ? windowText(window) != "Lexorin" : process != g_program.dwProcessId)
        return TRUE;
    if (kindOf(window) != search->kind) return TRUE;
    search->found = window;
    return FALSE;
}

HWND findWindow(Kind kind, bool anyProcess = false) {
    Search search = {kind, anyProcess, nullptr};
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForWindow(Kind kind, const char* what, bool anyProcess = false) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = findWindow(kind, anyProcess)) return window;
        if (WaitForSingleObject(g_program.hProcess, 0) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(g_program.hProcess, &code);
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(code));
            fail(std::string("the program ended (exit code ") + hex + ") while waiting for " + what);
        }
        if (GetTickCount() - start > kPatience) fail(std::string("no ") + what + " appeared");
        Sleep(50);
    }
}

void waitUntilGone(HWND window, const char* what) {
    DWORD start = GetTickCount();
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start > kPatience) fail(std::string("the ") + what + " stayed open");
        Sleep(50);
    }
}

// Whether `holds` comes true within the patience: the dialog updates its
// controls as it handles the messages a step sent, a moment after the step.
template <typename Condition>
bool eventually(Condition holds) {
    DWORD start = GetTickCount();
    while (!holds()) {
        if (GetTickCount() - start > kPatience) return false;
        Sleep(50);
    }
    return true;
}

HWND mainDialog() {
    if (!g_dialog || !IsWindow(g_dialog)) g_dialog = waitForWindow(Kind::MainDialog, "main dialog");
    return g_dialog;
}

HWND dialogControl(const char* idText) {
    int id = std::atoi(idText);
    HWND control = GetDlgItem(mainDialog(), id);
    if (!control) fail(std::string("the main dialog has no control ") + idText);
    return control;
}

void start(const char* application, const char* commandLine) {
    std::wstring wideLine = wide(commandLine), wideApplication = wide(application), folder = wide(g_folder);
    std::vector<wchar_t> line(wideLine.c_str(), wideLine.c_str() + wideLine.size() + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Wine now and then fails to create a process that starts the next time:
    // the program has not run then, so a second and third try hide nothing of it.
    for (int attempt = 1;; ++attempt) {
        std::vector<wchar_t> attemptLine = line;  // CreateProcess may write into it
        if (CreateProcessW(wideApplication.c_str(), attemptLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           g_folder.empty() ? nullptr : folder.c_str(), &startup, &g_program))
            break;
        DWORD error = GetLastError();
        if (attempt == 3) fail(std::string("cannot start ") + application + " (error " + std::to_string(error) + ")");
        Sleep(200);
    }
    g_dialog = nullptr;
}

// Opens `file` with `parameters` through the shell, as Explorer does.
void shellOpen(const char* file, const char* parameters) {
    std::wstring wideFile = wide(file), wideParameters = wide(parameters), folder = wide(g_folder);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.c_str();
    info.lpDirectory = g_folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info) || !info.hProcess) fail(std::string("cannot open ") + file);
    g_program = PROCESS_INFORMATION();
    g_program.hProcess = info.hProcess;
    g_program.dwProcessId = GetProcessId(info.hProcess);
    g_dialog = nullptr;
}

HWND messageBox(const char* owner) {
    return waitForWindow(Kind::MessageBox, "message box", std::strcmp(owner, "elsewhere") == 0);
}

// The box's picture is told by its colours: the error icon is red, the
// information icon blue.
void expectIcon(const char* owner, const char* kind) {
    HWND box = messageBox(owner);
    HWND icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (className(child) == "Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = child;
    if (!icon || !IsWindowVisible(icon)) fail("the message box shows no icon");
    Sleep(500);  // let it finish painting
    RECT frame;
    GetWindowRect(icon, &frame);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    long red = 0, blue = 0;
    for (int y = frame.top; y < frame.top + height; ++y)
        for (int x = frame.left; x < frame.left + width; ++x) {
            COLORREF c = GetPixel(screen, x, y);
            int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (r > 150 && g < 110 && b < 110) ++red;
            if (b > 150 && r < 110) ++blue;
        }
    ReleaseDC(nullptr, screen);
    std::string seen = red > 4 * blue && red > 20 ? "error" : blue > 4 * red && blue > 20 ? "information" : "unknown";
    if (seen != kind)
        fail("the message box shows the " + seen + " icon (red " + std::to_string(red) + ", blue " +
             std::to_string(blue) + "), not the " + kind + " icon");
}

void answerBox(const char* owner, const char* text, const char* button) {
    bool elsewhere = std::strcmp(owner, "elsewhere") == 0;
    HWND box = messageBox(owner);
    // The box is found as soon as it exists; its caption and text come a moment later.
    std::string title, shown;
    eventually([&] {
        title = windowText(box);
        shown = controlText(box, kMessageTextId);
        return title == "Lexorin" && shown == text;
    });
    if (title != "Lexorin") fail("message box title is \"" + title + "\"");
    if (shown != text) fail("message box says \"" + shown + "\", not \"" + text + "\"");
    HWND boxOwner = GetWindow(box, GW_OWNER);
    if (elsewhere) {
        if (boxOwner) fail("the message box has an owner");
    } else if (std::strcmp(owner, "none") == 0) {
        if (boxOwner) fail("the message box has an owner");
        if (findWindow(Kind::MainDialog)) fail("the main dialog is open behind the message box");
    } else if (boxOwner != mainDialog()) {
        fail("the message box is not owned by the main dialog");
    }
    bool question = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO);
    bool enter = std::strcmp(button, "enter") == 0;
    int id = IDOK;
    if (std::strcmp(button, "yes") == 0) id = IDYES;
    if (std::strcmp(button, "no") == 0 || enter) id = IDNO;
    if (question != (id != IDOK)) fail("the message box does not have the buttons expected");
    if (enter) {
        // The key as the box's own loop takes it: its dialog handling gives
        // it to the default button.
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(box, WM_KEYUP, VK_RETURN, 0xC0000001);
    } else {
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    }
    waitUntilGone(box, "message box");
}

HWND fileDialog() {
    HWND picker = waitForWindow(Kind::FileDialog, "file dialog");
    if (GetWindow(picker, GW_OWNER) != mainDialog())
        fail("the file dialog is not owned by the main dialog");
    return picker;
}

void expectFileType(const char* expected) {
    HWND picker = fileDialog();
    std::string shown = controlText(picker, kFileTypeBox);
    if (shown != expected) fail("the file dialog shows type \"" + shown + "\", not \"" + expected + "\"");
}

// Types `path` into the file dialog that opened and presses its OK button.
HWND enterPath(const char* path) {
    HWND picker = fileDialog();
    SetDlgItemTextW(picker, kFileNameBox, wide(path).c_str());
    PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
    return picker;
}

void choose(const char* path) { waitUntilGone(enterPath(path), "file dialog"); }

// The save dialog's own question, a message box that it owns, answered Yes.
void chooseExisting(const char* path) {
    HWND picker = enterPath(path);
    HWND box = waitForWindow(Kind::MessageBox, "question whether to replace the file");
    if (GetWindow(box, GW_OWNER) != picker) fail("the question is not owned by the file dialog");
    if (!GetDlgItem(box, IDYES)) fail("the question has no Yes button");
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDYES)));
    waitUntilGone(picker, "file dialog");
}

void cancelPicker() {
    HWND picker = fileDialog();
    PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, IDCANCEL)));
    waitUntilGone(picker, "file dialog");
}

// Esc goes to the control that has the focus, as a key would; the dialog
// manager turns it into the Close command.
void pressEscape() {
    HWND dialog = mainDialog();
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = GetDlgItem(dialog, kFirstPathBox);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus)
        target = info.hwndFocus;
    PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

// A message box that grows past the screen cannot be read to its end, nor
// closed with its button.
void expectFits(const char* owner, const char* start) {
    HWND box = messageBox(owner);
    // The box is found as soon as it exists; it is sized to its text a moment later.
    eventually([&] { return controlText(box, kMessageTextId).size() >= std::strlen(start); });
    Sleep(200);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor)) fail("no screen");
    const RECT& screen = monitor.rcMonitor;
    auto within = [&](HWND window, const char* what) {
        RECT frame;
        GetWindowRect(window, &frame);
        if (frame.left < screen.left || frame.top < screen.top || frame.right > screen.right ||
            frame.bottom > screen.bottom)
            fail(std::string("the ") + what + " (" + std::to_string(frame.left) + "," + std::to_string(frame.top) +
                 " to " + std::to_string(frame.right) + "," + std::to_string(frame.bottom) +
                 ") is not wholly on the screen (" + std::to_string(screen.right - screen.left) + " x " +
                 std::to_string(screen.bottom - screen.top) + ")");
    };
    within(box, "message box");
    HWND ok = GetDlgItem(box, IDOK);
    if (!ok) fail("the message box has no OK button");
    within(ok, "OK button");
    std::string shown = controlText(box, kMessageTextId);
    if (shown.compare(0, std::strlen(start), start) != 0)
        fail("message box says \"" + shown + "\", which does not begin with \"" + start + "\"");
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    waitUntilGone(box, "message box");
}

// A picture of `window`, or of the whole screen when it is none.
void screenshot(const char* file, HWND window) {
    Sleep(500);  // let it finish painting
    RECT frame = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window) GetWindowRect(window, &frame);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    size_t rowBytes = static_cast<size_t>((width * 3 + 3) & ~3);
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height));
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    std::FILE* out = _wfopen(wide(file).c_str(), L"wb");
    if (!out) fail(std::string("cannot write ") + file);
    std::fwrite(&fileHeader, sizeof fileHeader, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
}

void expectExit(const char* codeText) {
    if (WaitForSingleObject(g_program.hProcess, kPatience) != WAIT_OBJECT_0)
        fail("the program did not end");
    DWORD code = 0;
    GetExitCodeProcess(g_program.hProcess, &code);
    if (code != static_cast<DWORD>(std::atoi(codeText)))
        fail("exit code " + std::to_string(code) + ", not " + codeText);
    CloseHandle(g_program.hProcess);
    if (g_program.hThread) CloseHandle(g_program.hThread);
    g_program = PROCESS_INFORMATION();
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void expectModule(const char* part) {
    if (!g_program.hProcess) fail("no program is running");
    // The program loads its modules as it starts; its main dialog shows that it is up.
    mainDialog();
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModules(g_program.hProcess, modules, sizeof modules, &bytes))
        fail("cannot list the program's modules");
    std::string wanted = lowerCase(part), seen;
    for (DWORD k = 0; k < bytes / sizeof(HMODULE); ++k) {
        wchar_t name[MAX_PATH] = L"";
        GetModuleFileNameExW(g_program.hProcess, modules[k], name, MAX_PATH);
        if (lowerCase(utf8(name)).find(wanted) != std::string::npos) return;
        seen += " " + utf8(name);
    }
    fail(std::string("no module of the program holds \"") + part + "\" in its path:" + seen);
}

void expectVersionText(const char* file, const char* block, const char* key, const char* expected) {
    DWORD ignored = 0;
    std::wstring wideFile = wide(file);
    DWORD size = GetFileVersionInfoSizeW(wideFile.c_str(), &ignored);
    if (!size) fail(std::string("no version resource in ") + file);
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(wideFile.c_str(), 0, size, data.data())) fail("cannot read the version resource");
    std::string query = std::string("\\StringFileInfo\\") + block + "\\" + key;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), wide(query).c_str(), &value, &length) || !value)
        fail("the version resource has no " + query);
    std::string shown = utf8(static_cast<const wchar_t*>(value));
    if (shown != expected) fail(query + " is \"" + shown + "\", not \"" + expected + "\"");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** wideArguments = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8(wideArguments[i]));
    std::vector<const char*> argumentTexts;
    for (const std::string& argument : arguments) argumentTexts.push_back(argument.c_str());
    const char* const* argv = argumentTexts.data();
    auto need = [&](int i, int n) {
        if (i + n >= argc) fail(std::string("step ") + argv[i] + " needs " + std::to_string(n) +
                                " arguments");
    };
    for (int i = 1; i < argc; ++i) {
        std::string step = argv[i];
        if (step == "cd") {
            need(i, 1);
            g_folder = argv[++i];
        } else if (step == "start") {
            need(i, 2);
            start(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (step == "shell") {
            need(i, 2);
            shellOpen(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (step == "icon") {
            need(i, 2);
            expectIcon(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (step == "box") {
            need(i, 3);
            answerBox(argv[i + 1], argv[i + 2], argv[i + 3]);
            i += 3;
        } else if (step == "dialog") {
            mainDialog();
        } else if (step == "text") {
            need(i, 2);
            dialogControl(argv[i + 1]);
            std::string shown;
            // The dialog may still be handling the picker's last message.
            bool shows = eventually([&] {
                shown = controlText(mainDialog(), std::atoi(argv[i + 1]));
                return shown == argv[i + 2];
            });
            if (!shows)
                fail(std::string("control ") + argv[i + 1] + " shows \"" + shown + "\", not \"" +
                     argv[i + 2] + "\"");
            i += 2;
        } else if (step == "enabled") {
            need(i, 2);
            bool wanted = std::strcmp(argv[i + 2], "yes") == 0, enabled = !wanted;
            eventually([&] {
                enabled = IsWindowEnabled(dialogControl(argv[i + 1])) != FALSE;
                return enabled == wanted;
            });
            if (enabled != wanted)
                fail(std::string("control ") + argv[i + 1] + (enabled ? " is" : " is not") +
                     " enabled");
            i += 2;
        } else if (step == "click") {
            need(i, 1);
            PostMessageA(dialogControl(argv[++i]), BM_CLICK, 0, 0);
        } else if (step == "filetype") {
            need(i, 1);
            expectFileType(argv[++i]);
        } else if (step == "choose") {
            need(i, 1);
            choose(argv[++i]);
        } else if (step == "replace") {
            need(i, 1);
            chooseExisting(argv[++i]);
        } else if (step == "cancel") {
            cancelPicker();
        } else if (step == "esc") {
            pressEscape();
        } else if (step == "wmclose") {
            PostMessageA(mainDialog(), WM_CLOSE, 0, 0);
        } else if (step == "fits") {
            need(i, 2);
            expectFits(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (step == "shot") {
            need(i, 1);
            screenshot(argv[++i], mainDialog());
        } else if (step == "screen") {
            need(i, 1);
            screenshot(argv[++i], nullptr);
        } else if (step == "exit") {
            need(i, 1);
            expectExit(argv[++i]);
        } else if (step == "module") {
            need(i, 1);
            expectModule(argv[++i]);
        } else if (step == "version") {
            need(i, 4);
            expectVersionText(argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]);
            i += 4;
        } else {
            fail("unknown step " + step);
        }
    }
    if (g_program.hProcess) fail("the program was still running at the end of the steps");
    return 0;
}
