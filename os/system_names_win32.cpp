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
