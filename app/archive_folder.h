// Whether a program's folder is one into which an archive program unpacked it
// to run it from an archive that the user opened without unpacking it.
// Explorer's zip folders unpack a program started from inside a zip, alone,
// into TEMP\Temp1_NAME.zip\ (Temp2_ for the next zip, and so on), 7-Zip's file
// manager into TEMP\7zO followed by hexadecimal digits, WinRAR into
// TEMP\Rar$EX followed by its numbers; what the archive holds beside the
// program is not there.
#pragma once

#include <string>

// `folder` is the program's folder, `temporary` the user's temporary folder
// (with or without its final separator), both in long form; "\" and "/" both
// separate, and ASCII case is ignored, as Windows ignores it in names. True
// when the first folder of `folder` below `temporary` has the name that one
// of those programs gives it.
bool isArchiveTemporaryFolder(const std::string& folder, const std::string& temporary);
