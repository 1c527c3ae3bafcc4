// File-type display names from the registry, read only.
#include "app/platform.h"
#include "app/win32/registry_type_name.h"

String fileTypeName(const char* extension) { return readFileTypeName(HKEY_CLASSES_ROOT, extension); }
