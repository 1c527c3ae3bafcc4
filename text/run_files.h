// The files a run of the program makes in a folder of outputs, by their
// names, and how another run tells whether they are a live run's. Each run
// draws a token when it starts (RUN: "r" and 16 hexadecimal digits); its
// files in a folder carry it and the machine's name (HOST):
//
//   NAME.lexorin-temp-RUN-N-HOST   a file being written (file_replacement.h);
//                                  lexorin-temp-RUN-N-HOST when NAME leaves
//                                  no room
//   .lexorin-set-RUN-N-HOST        a set about to be renamed (set_record.h)
//   .lexorin-run-RUN-HOST          the run's mark, held by the run for as
//                                  long as any other of its files is there
//
// A run that finds files of another run of this machine takes that run's mark
// first. When it can, that run has ended, whichever way and whatever process
// number comes back: its sets are finished, its temporary files removed, and
// its mark goes. Files of another machine are that machine's to judge.
//
// Where no mark can be held (a file system without locks) the files carry the
// process number instead of RUN, as earlier versions named them, and are
// judged by it: removed once no process of that number runs.
#pragma once

#include <string>

namespace runfiles {

const std::string& runToken();

// The run is about to make a file in `folder`: its mark there is held from
// the first such file until leaveFolder has been called as often. True when
// the mark is held, and the run's files there carry its token.
bool enterFolder(const std::string& folder);
void leaveFolder(const std::string& folder);

// The name of a path in its folder.
std::string fileNameOf(const std::string& path);
// A temporary name for `target` in its folder, with the run's token when
// `marked`, else the process number.
std::string temporaryName(const std::string& target, bool marked);
// The path of a new set record of the run in `folder`.
std::string setRecordPath(const std::string& folder);

}  // namespace runfiles
