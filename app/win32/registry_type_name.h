// The display name of a file type, read from a classes root such as
// HKEY_CLASSES_ROOT: the extension's key names the class key, whose default
// value is the name.
#pragma once

#include <windows.h>

#include "text/string.h"

// Empty when a key cannot be opened or a value cannot be read (a value longer
// than 1024 bytes included).
String readFileTypeName(HKEY classesRoot, const char* extension);
