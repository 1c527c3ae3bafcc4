// ManyTextsRun: many texts graded at once on worker threads, each text by one
// gradeText pass exactly as the classic run grades it, into a folder of
// outputs named by outputNames. The word lists are shared and only read.
//
// Workers take the texts largest first, so that a large text does not start
// last and leave the other workers idle at the end. Each worker grades one
// text at a time, so memory grows with the workers, not with the texts.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "grading/grade_text.h"
#include "report/text_profile.h"
#include "text/file_identity.h"
#include "text/string_list.h"

struct TextOutcome {
    GradeResult result = kGradeDone;
    // Refused before grading: one of its outputs is one of the run's inputs.
    bool outputIsInput = false;
};

struct RunProgress {
    size_t textsDone;
    size_t textsAll;
    uint64_t bytesDone;  // the sizes of the texts done, as they were at the start
    uint64_t bytesAll;
};

class ManyTextsRun {
public:
    // With `profiles`, each text graded leaves its profile for a report.
    ManyTextsRun(const std::vector<std::string>& inputs, const std::string& folder,
                 const SortedStringList& level4List, const SortedStringList& level6List,
                 bool profiles = false);
    ~ManyTextsRun();  // waits for the workers
    ManyTextsRun(const ManyTextsRun&) = delete;
    ManyTextsRun& operator=(const ManyTextsRun&) = delete;

    // Starts `jobs` workers (at least one, at most one per text). When the
    // system gives no thread at all, the texts are graded here before it returns.
    void start(unsigned jobs);
    // Waits until every text is done or the time has passed; true when done.
    bool waitFor(std::chrono::milliseconds time);
    RunProgress progress() const;

    // By input order. The outcomes are complete once waitFor gave true.
    const std::vector<std::string>& inputs() const { return m_inputs; }
    const std::vector<std::string>& names() const { return m_names; }
    const std::vector<TextOutcome>& outcomes() const { return m_outcomes; }
    // Empty for a text that failed, or when no profiles were asked for.
    // They may be moved out once the run is done.
    std::vector<TextProfile>& profiles() { return m_profiles; }

private:
    void work();
    void gradeOne(size_t text);
    bool writesOverAnInput(const std::vector<std::string>& outputs) const;

    std::vector<std::string> m_inputs;
    std::vector<std::string> m_names;
    std::string m_folder;
    const SortedStringList& m_level4List;
    const SortedStringList& m_level6List;
    std::vector<uint64_t> m_sizes;
    uint64_t m_bytesAll = 0;
    std::vector<size_t> m_order;             // the texts, largest first
    std::vector<FileIdentity> m_inputFiles;  // of the inputs that are regular files
    std::vector<TextOutcome> m_outcomes;     // each written by the one worker that grades it
    bool m_wantProfiles;
    std::vector<TextProfile> m_profiles;     // likewise

    std::vector<std::thread> m_workers;
    std::atomic<size_t> m_next{0};
    std::atomic<uint64_t> m_bytesDone{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_textsDone = 0;  // under m_mutex
};
