// The record of a set of renames about to be made in one folder (a text's
// files under --out): written before the first rename and removed after the
// last, so that a run that ends between two renames (kill -9, a lost power
// supply aside) leaves what the next run needs to finish the set, and a set
// in the folder always comes from one run.
//
// The record is a file of its own, .lexorin-set-TOKEN-N-HOST (run_files.h),
// beside the files it names:
//
//   lexorin-set 1\n
//   VOLUME INDEX LENGTH:TEMPORARY LENGTH:TARGET\n     one line a file, in order
//   end\n
//
// VOLUME and INDEX are the file identity (file_identity.h) of the written
// temporary file, in hexadecimal; TEMPORARY and TARGET are file names in the
// record's folder, each after its length in bytes (a name may hold any byte
// but "/" and NUL, spaces and line ends too). The record is complete, and
// closed, before the first rename: one without its end line was cut short, and
// no file of its set was renamed.
#pragma once

#include <string>
#include <vector>

#include "os/file_identity.h"

struct SetEntry {
    std::string temporary;  // file names in the record's folder
    std::string target;
    FileIdentity identity;  // of the temporary file, as it was written
};

std::string setRecordText(const std::vector<SetEntry>& entries);
// False when the text is no complete record.
bool readSetRecord(const std::string& text, std::vector<SetEntry>& entries);

// Writes the record `path`, which must not be there yet; false, and nothing
// left, when it cannot be written whole.
bool writeSetRecord(const std::string& path, const std::vector<SetEntry>& entries);

// What a run that ended left in `folder` under the record `name`: each file
// still under its temporary name, as it was written, is renamed over its
// target, in order; a temporary name that holds another file (the target's
// old one, which an exchange of the two names put there) is removed; one
// that is gone was renamed already. A record cut short is only removed: its
// set was not begun, as is one that names files outside the folder or
// files that are no temporary files of `run` (the token in the record's
// name). Then the record goes. False when the record cannot be read at all:
// then nothing is done, and the files of that run must stay.
bool finishSet(const std::string& folder, const std::string& name, const std::string& run);
