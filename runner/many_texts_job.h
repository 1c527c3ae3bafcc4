// ManyTextsJob: a run over many texts into one folder, as a program starts
// it. First the checks that come before anything is graded (the report and
// the words file over no input and no word list, the folder made, the
// folders of both there, the folder's lock taken, files enough for one
// worker), then the run on its
// workers, keeping of each text what the report's format needs, then the
// report of all the texts graded and their words to teach, each put in place
// only once it is complete and never over one of the texts' outputs. It says
// nothing to people: the caller makes its messages of what it hands back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/report_formats.h"
#include "runner/many_texts_run.h"
#include "os/folder_lock.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/string_list.h"

struct ManyTextsRequest {
    std::vector<std::string> inputs;
    std::string folder;
    unsigned jobs = 0;  // 0: one worker per processor available
    std::string report;  // empty: none
    ReportFormat format = ReportFormat::kUnknown;  // the report's, as its extension chose
    std::string words;   // empty: none; else .csv or .tsv (words_file.h)
    // The report's profiles count the rungs for it (null: none); it outlives the job.
    const ReportReader* reader = nullptr;
};

// Why a job did not start; then nothing was graded.
struct JobRefusal {
    enum Why {
        kNone,
        kOverInput,     // `path`, the report or the words file, is one of the inputs
        kOverWordList,  // `path` is a word list
        kFolderFailed,  // the folder `path` cannot be made
        kNoSuchFolder,  // `path`, the folder of `output` (the report or the words file), is missing
        kFolderBusy,    // another run holds the folder `path`
        kLockNotAFile,  // the lock in the folder `path` is no file (os/folder_lock.h)
        kLockNotTaken,  // no lock can be taken in the folder `path`
        kTooFewFiles,   // the process may open `filesFree` files, fewer than the `filesNeeded` of one worker
    };
    Why why = kNone;
    std::string path;
    std::string output;
    size_t filesFree = 0;
    size_t filesNeeded = 0;
};

// The GradeResult of a job so refused: the files are the system's (1), the
// rest the outputs' (2).
GradeResult resultOf(const JobRefusal& refusal);

// How the report or the words file was written. kNothingGraded: no text
// was, and a report would only say so (and replace one that says more).
struct WholeFile {
    enum Result { kWritten, kNothingGraded, kOverOutput, kOpenFailed, kWriteFailed };
    Result result = kWritten;
    // With kOpenFailed: what stands under its name, when that is why.
    TargetRefusal refusal = TargetRefusal::kNone;
};

// The GradeResult of a file written so: 0 when written or not wanted.
GradeResult resultOf(const WholeFile& written);

class ManyTextsJob {
public:
    // The word lists must be loaded, and outlive the job; no output may be
    // one of the files they came from.
    ManyTextsJob(const ManyTextsRequest& request, const SortedStringList& level4List,
                 const SortedStringList& level6List, const WordListFiles& listFiles);

    // The checks, the folder and its lock, then the workers; kNone when the
    // run has started. The lock is held until the job ends.
    JobRefusal start();
    // When jobs were asked for and more than the files the process may open
    // allow: as many as they allow, which the run has. 0 otherwise.
    size_t jobsLoweredTo() const { return m_loweredTo; }
    // Started: to wait for and to ask how far it is.
    ManyTextsRun& run() { return *m_run; }

    // Once the run is done. The report names each text that failed with
    // `reasonOf` its outcome (UTF-8).
    WholeFile writeReport(const std::function<std::string(const TextOutcome& outcome)>& reasonOf);
    WholeFile writeWords();

private:
    WholeFile writeWhole(const std::string& path, const std::function<bool(TextWriter& file)>& write);

    ManyTextsRequest m_request;
    const SortedStringList& m_level4List;
    const SortedStringList& m_level6List;
    const WordListFiles& m_listFiles;
    FolderLock m_lock;
    std::unique_ptr<ManyTextsRun> m_run;
    size_t m_loweredTo = 0;
};
