// Whether the folder that an output goes into is there, asked before the run
// so that a missing one is told at once rather than after the grading.
#pragma once

#include <string>

// The folder a file would go into, when it is not there (or is no folder):
// the file cannot be written then. Empty when it is there, or the path names
// no folder (the current one). A path's folder ends at its last separator, or
// at its last "/", which Windows takes as one too.
std::string missingFolderOf(const std::string& path);
