// FileReplacement: a file of the program's own modes (a report, a merged
// report, the files of a text under --out) written whole or not at all. It is
// written under a temporary name in the target's own folder and renamed over
// the target only once it is complete and closed, so that a failed write (a
// full disk), an interruption or a crash leaves the old file as it was.
//
// The temporary name says what it is: NAME.lexorin-temp-RUN-N-HOST
// (run_files.h). An interruption (SIGINT, SIGTERM, SIGHUP; the Windows
// console's Ctrl-C and close) removes every temporary file of the process
// before the process ends, and none is made after it; what a crash or kill -9
// leaves is cleared by the next run that writes into that folder, once the
// run that made it has ended (its mark there is no longer held).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A name that reaches a pipe or a device: one the user gave (a report, a
// words file, a merged report) is written as it is, as /dev/stdout is; one
// the run makes in its folder of outputs is refused, as nothing of the run's
// may be written through it.
enum class PipeOrDevice { kWrite, kRefuse };
// Why prepare gave false for what stands under the target's name.
enum class TargetRefusal { kNone, kFolder, kPipeOrDevice };

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();  // discards what was not put in place
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the empty temporary file beside `target`. A symbolic link under
    // the target's name is never followed: the new file replaces the link
    // itself, wherever it points. A target that is a pipe or a device (or a
    // link to one) is written as it is when `pipes` says so, without a
    // temporary file. False when the temporary file cannot be made, or the
    // target is a folder, or a pipe or device that is refused: refusal()
    // tells which.
    bool prepare(const std::string& target, PipeOrDevice pipes = PipeOrDevice::kWrite);
    TargetRefusal refusal() const { return m_refusal; }
    // Where the content goes: the temporary file, or the pipe or device.
    // It is there once prepared: open it with openMadeFile (or
    // TextWriter::openMade), which never makes it again once an interruption
    // has removed it, and never follows a link put under its name meanwhile.
    const std::string& path() const { return m_path; }
    const std::string& target() const { return m_target; }
    // The target itself is written (a pipe or a device): open it as it is,
    // not with openMadeFile.
    bool direct() const { return m_direct; }
    // The target's folder, where the temporary file is.
    const std::string& folder() const { return m_folder; }
    // The temporary name carries the run's token (run_files.h).
    bool marked() const { return m_marked; }

    // Renames the written file over the target. `durable`: its bytes reach
    // the disk first, so that not even a power cut leaves a cut-short file
    // under the target's name. False, the target unchanged, when it failed.
    bool putInPlace(bool durable = false);
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    friend bool putInPlaceTogether(FileReplacement* const* files, size_t count);
    std::string m_target;
    std::string m_folder;
    std::string m_path;
    void* m_live = nullptr;  // the name in the list of names removed on an interruption
    bool m_direct = false;
    bool m_marked = false;
    TargetRefusal m_refusal = TargetRefusal::kNone;
};

class TextWriter;
// Opens a prepared file for writing with `writer`: the temporary file with
// TextWriter::openMade, a pipe or a device as it is.
bool openPrepared(TextWriter& writer, const FileReplacement& file);

// Puts several written files in place at once, as one set: an interruption
// waits until all are renamed, and a set of files in one folder is recorded
// before its first rename (set_record.h), so that a run that ends between
// two renames leaves a set that the next run into the folder finishes. False
// when any failed; those before it are in place then.
bool putInPlaceTogether(FileReplacement* const* files, size_t count);

// For a run that makes many files in `folder` one after another (a text's
// set after a text's set): the run's mark there (run_files.h) is held from
// now until this ends, not taken and let go again with each set.
class FolderInUse {
public:
    explicit FolderInUse(const std::string& folder);
    ~FolderInUse();
    FolderInUse(const FolderInUse&) = delete;
    FolderInUse& operator=(const FolderInUse&) = delete;

private:
    std::string m_folder;
    bool m_entered = false;
};

// A scratch file beside `target` for a run's own use, open for reading and
// writing, that goes away when it is closed and leaves nothing behind when
// the process ends in any way; null when none can be made.
std::FILE* openScratchFileBeside(const std::string& target);

// Clears what ended runs of this machine left in `folder`: finishes their
// sets, removes their temporary files and marks (run_files.h). prepare calls
// it once a folder, before the run makes anything there.
void removeStaleTemporaries(const std::string& folder);
