// ManyTextsRun: many texts graded at once on worker threads, each text by one
// gradeText pass exactly as the classic run grades it, into a folder of
// outputs named by outputNames. The word lists are shared and only read.
//
// Workers take the texts largest first, so that a large text does not start
// last and leave the other workers idle at the end. Each worker grades one
// text at a time, so memory grows with the workers, not with the texts. For a
// report, each worker adds its texts' profiles into a total of its own and
// keeps only their figures, and their JSON entries in a scratch file beside
// the report.
//
// A text's four files are written under temporary names and put in place
// together once all four are complete: a text that fails, or a run that is
// stopped, leaves the old files as they were, and a set always comes from one
// run. No output may be an input of the run or a word list.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "os/threads.h"
#include "report/report_formats.h"
#include "report/text_profile.h"
#include "runner/entry_spill.h"
#include "text/byte_sink.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/string_list.h"

#if LEXORIN_HAS_THREADS
#include <condition_variable>
#include <mutex>
#endif

struct TextOutcome {
    GradeResult result = kGradeDone;
    // Refused before grading: one of its outputs is one of the run's inputs,
    // or one of the word lists.
    bool outputIsInput = false;
    bool outputIsWordList = false;
    // Refused before grading: under the name of `blockedOutput` in the
    // folder stands a folder, a pipe or a device, which is never written
    // through (kGradeOutputFailed).
    TargetRefusal blockedBy = TargetRefusal::kNone;
    std::string blockedOutput;
    // What its first bytes showed; a text that is plainly none is refused
    // (kGradeInputFailed).
    TextKind kind = TextKind::kBytes;
};

struct RunProgress {
    size_t textsDone;
    size_t textsAll;
    uint64_t bytesDone;  // the sizes of the texts done, as they were at the start
    uint64_t bytesAll;
};

class ManyTextsRun {
public:
    ManyTextsRun(const std::vector<std::string>& inputs, const std::string& folder,
                 const SortedStringList& level4List, const SortedStringList& level6List,
                 const WordListFiles& listFiles, const ProfileKeeping& keeping = ProfileKeeping(),
                 const std::string& report = std::string());
    ~ManyTextsRun();  // waits for the workers
    ManyTextsRun(const ManyTextsRun&) = delete;
    ManyTextsRun& operator=(const ManyTextsRun&) = delete;

    // Starts `jobs` workers (at least one, at most one per text and as many as
    // workersFilesAllow). When the system gives no thread at all, or the
    // program has none, the texts are graded here before it returns. With
    // `helpersWhenIdle`, a text taken when fewer texts are left than there
    // are workers is graded with helper threads too, its share of the
    // processors that the idle workers leave (one text alone: as the
    // classic run grades it).
    void start(unsigned jobs, bool helpersWhenIdle = false);
    // After start(): the helpers of the turn-th text taken (the texts are
    // taken largest first).
    unsigned helpersOfTurn(size_t turn) const;
    // The most workers whose files may all be open at once: a text holds its
    // input and its four outputs (and its own report, when it writes one), a
    // worker of a JSON report its scratch file.
    size_t workersFilesAllow() const;
    // The files one worker holds open at once: with fewer free than that,
    // not even one worker can grade a text.
    size_t filesOfOneWorker() const;
    // Waits until every text is done or the time has passed; true when done.
    bool waitFor(std::chrono::milliseconds time);
    RunProgress progress() const;

    // By input order. The outcomes are complete once waitFor gave true.
    const std::vector<std::string>& inputs() const { return m_inputs; }
    const std::vector<std::string>& names() const { return m_names; }
    const std::vector<TextOutcome>& outcomes() const { return m_outcomes; }
    // Once done, when profiles were kept: what keptForRun keeps of each;
    // empty for a text that failed.
    const std::vector<TextProfile>& figures() const { return m_figures; }
    // The total over the texts graded, words and all.
    TextProfile total() const;
    // A graded text's JSON entry; false when it could not be kept or read.
    bool entryOf(size_t text, const ByteSink& out) const;

private:
    struct WorkerReport {
        explicit WorkerReport(const std::string& report) : spill(report) {}
        TextProfile total;
        EntrySpill spill;
        bool failed = false;  // an entry could not be made or kept
    };
    struct EntryPlace {
        size_t worker = 0;
        uint64_t at = 0;
        uint64_t size = 0;
        bool kept = false;
    };

    void work(size_t worker);
    void keepProfile(size_t text, size_t worker, TextProfile& profile);
    void gradeOne(size_t text, size_t worker, unsigned helpers);
    bool refused(const std::vector<std::string>& outputs, TextOutcome& outcome) const;
    GradeResult gradeInto(size_t text, const std::vector<std::string>& outputs, const CountedOutput* counted,
                          InputRule& rule, TextOutcome& outcome, unsigned helpers);

    std::vector<std::string> m_inputs;
    std::vector<std::string> m_names;
    std::string m_folder;
    FolderInUse m_folderInUse;
    const SortedStringList& m_level4List;
    const SortedStringList& m_level6List;
    std::vector<uint64_t> m_sizes;
    uint64_t m_bytesAll = 0;
    std::vector<size_t> m_order;             // the texts, largest first
    GuardedFiles m_guarded;                  // the inputs and the word lists
    std::vector<TextOutcome> m_outcomes;     // each written by the one worker that grades it
    ProfileKeeping m_keeping;
    std::string m_report;
    std::vector<TextProfile> m_figures;      // likewise
    std::vector<EntryPlace> m_entries;       // likewise
    std::vector<std::unique_ptr<WorkerReport>> m_reports;  // one a worker, each its own

    std::atomic<size_t> m_next{0};
    std::atomic<uint64_t> m_bytesDone{0};
    unsigned m_jobsAsked = 1;        // as start() was given them
    bool m_helpersWhenIdle = false;  // likewise
#if LEXORIN_HAS_THREADS
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
#endif
    size_t m_textsDone = 0;  // under m_mutex
};
