// The Win32 services of start-up and reporting: command line, string table,
// message boxes and the program's own path. Texts are in the ANSI code page.
#include <windows.h>

#include "app/platform.h"

const char* platformCommandLine() { return GetCommandLineA(); }

int platformLoadString(InstanceHandle instance, unsigned entry, char* buffer, int size) {
    HINSTANCE module = instance ? static_cast<HINSTANCE>(instance) : GetModuleHandleA(nullptr);
    return LoadStringA(module, entry, buffer, size);
}

int platformMessageBox(WindowHandle owner, const char* text, const char* title, unsigned style) {
    return MessageBoxA(static_cast<HWND>(owner), text, title, style);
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
