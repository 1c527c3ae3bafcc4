#include "text/missing_folder.h"

#include "os/file_system.h"
#include "text/path_parts.h"

std::string missingFolderOf(const std::string& path) {
    String part = directoryPart(path.c_str());
    String slashed = directoryPart(path.c_str(), '/');
    if (slashed.length() > part.length()) part = slashed;
    FileKind kind;
    if (!part.length() || (findFileKind(part.text(), kind) && kind == kDirectory)) return std::string();
    return part.text();
}
