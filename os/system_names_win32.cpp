#include <windows.h>

#include "os/system_names.h"

namespace {

bool g_utf8 = false;

}  // namespace

void setUtf8Names(bool utf8) { g_utf8 = utf8; }
bool namesInUtf8() { return g_utf8; }
unsigned nameCodePage() { return g_utf8 ? CP_UTF8 : CP_ACP; }

std::wstring wideName(const char* name) {
    if (!name || !*name) return std::wstring();
    int length = MultiByteToWideChar(nameCodePage(), 0, name, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(nameCodePage(), 0, name, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length) - 1);  // without the terminator
    return wide;
}

std::string nameOfWide(const wchar_t* wide) {
    if (!wide || !*wide) return std::string();
    int length = WideCharToMultiByte(nameCodePage(), 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string name(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(nameCodePage(), 0, wide, -1, &name[0], length, nullptr, nullptr);
    name.resize(static_cast<size_t>(length) - 1);
    return name;
}

std::wstring wideFileName(const char* name) {
    std::wstring wide = wideName(name);
    const std::wstring literal = L"\\\\?\\", device = L"\\\\.\\";
    if (wide.size() < MAX_PATH - 12 || wide.compare(0, literal.size(), literal) == 0 ||
        wide.compare(0, device.size(), device) == 0)
        return wide;
    // The system takes a name with the prefix as it is: no "/" made "\",
    // no "." or ".." resolved, no current folder. So it is given a full path
    // made as the system would make it.
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return wide;
    std::wstring full(static_cast<size_t>(n), L'\0');
    DWORD m = GetFullPathNameW(wide.c_str(), n, &full[0], nullptr);
    if (m == 0 || m >= n) return wide;
    full.resize(m);
    if (full.compare(0, 2, L"\\\\") == 0) return literal + L"UNC\\" + full.substr(2);
    return literal + full;
}
