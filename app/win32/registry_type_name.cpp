#include "app/win32/registry_type_name.h"

namespace {

const DWORD kValueSize = 1024;

// The default (unnamed) value of `root`\`name` as text; the value's type is not
// looked at. The buffer holds one more byte than the read may fill, so the text
// always ends.
String readDefaultValue(HKEY root, const char* name) {
    HKEY key;
    if (RegOpenKeyExA(root, name, 0, KEY_READ, &key) != ERROR_SUCCESS) return String();
    String value;
    value.reserve(kValueSize);
    DWORD size = kValueSize;
    LONG status = RegQueryValueExA(key, nullptr, nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(value.text()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return String();
    value.text()[size < kValueSize ? size : kValueSize] = '\0';
    return String(value.text());
}

}  // namespace

String readFileTypeName(HKEY classesRoot, const char* extension) {
    String extensionKey = String(".") + extension;
    String classKey = readDefaultValue(classesRoot, extensionKey.text());
    if (!classKey.length()) return String();
    return readDefaultValue(classesRoot, classKey.text());
}
