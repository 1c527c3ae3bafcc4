#include "runner/many_texts_run.h"

#include <algorithm>
#include <cerrno>

#if LEXORIN_HAS_THREADS
#include <system_error>
#endif

#include "grading/parallel_pass.h"
#include "os/processors.h"
#include "report/json_report.h"
#include "report/reading/run_reading.h"
#include "report/report_file.h"
#include "runner/output_names.h"
#include "os/code_pages.h"
#include "text/file_replacement.h"
#include "os/file_system.h"
#include "os/memory.h"
#include "text/path_parts.h"

ManyTextsRun::ManyTextsRun(const std::vector<std::string>& inputs, const std::string& folder,
                           const SortedStringList& level4List, const SortedStringList& level6List,
                           const WordListFiles& listFiles, const ProfileKeeping& keeping, const std::string& report)
    : m_inputs(inputs),
      m_names(outputNames(inputs, keeping.ownReport != ReportFormat::kUnknown)),
      m_folder(folder),
      m_folderInUse(folder),
      m_level4List(level4List),
      m_level6List(level6List),
      m_sizes(inputs.size(), 0),
      m_order(inputs.size()),
      m_guarded(listFiles),
      m_outcomes(inputs.size()),
      m_keeping(keeping),
      m_report(report),
      m_figures(keeping.figures ? inputs.size() : 0),
      m_entries(keeping.entries ? inputs.size() : 0) {
    for (size_t i = 0; i < m_inputs.size(); ++i) {
        // An input that is no regular file (a pipe, say) is taken as small;
        // one that is missing fails when its turn comes.
        regularFileSize(m_inputs[i].c_str(), m_sizes[i]);
        m_guarded.add(m_inputs[i]);
        m_order[i] = i;
        m_bytesAll += m_sizes[i];
    }
    std::stable_sort(m_order.begin(), m_order.end(),
                     [this](size_t a, size_t b) { return m_sizes[a] > m_sizes[b]; });
    // Profiled texts leave the words they keep for the report (small blocks
    // that stay) between the lists each text makes and lets go (a few hundred
    // KiB). glibc serves such lists from its heap once the first has been
    // freed, and the blocks that stay then hold the heap's freed pieces in
    // place: over 2,000 texts the run grew from 40 to 450 MiB. Lists of
    // 128 KiB or more taken from the system and handed back whole keep the
    // run at its first texts' size, for about half again the time.
    if (keeping.figures) takeLargeBlocksFromSystem(128 << 10);
}

ManyTextsRun::~ManyTextsRun() {
#if LEXORIN_HAS_THREADS
    for (std::thread& worker : m_workers) worker.join();
#endif
}

namespace {

const size_t kFilesOfText = 5;   // the input and four outputs
const size_t kFilesToSpare = 16;  // the report, the folder's lock, the lists' check, a listing

bool shortOfFiles() { return errno == EMFILE || errno == ENFILE; }

// A text that found no descriptor free (the process had more open than it
// counted on) waits for one rather than fail: the other workers give theirs
// back as their texts end.
template <typename Step>
bool withFilesFree(Step step) {
    for (int attempt = 0;; ++attempt) {
        errno = 0;
        if (step()) return true;
#if LEXORIN_HAS_THREADS
        if (!shortOfFiles() || attempt == 200) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
#else
        (void)attempt;
        return false;  // no other worker gives one back
#endif
    }
}

}  // namespace

size_t ManyTextsRun::filesOfOneWorker() const {
    return kFilesOfText + (m_keeping.entries || m_keeping.ownReport != ReportFormat::kUnknown ? 1 : 0);
}

size_t ManyTextsRun::workersFilesAllow() const {
    size_t free = filesThatMayOpen();
    size_t each = filesOfOneWorker();
    return free > kFilesToSpare + each ? (free - kFilesToSpare) / each : 1;
}

void ManyTextsRun::start(unsigned jobs, bool helpersWhenIdle) {
    size_t workers = std::min<size_t>(std::max(jobs, 1u), std::max<size_t>(m_inputs.size(), 1));
    workers = std::min(workers, workersFilesAllow());
    m_helpersWhenIdle = helpersWhenIdle;
    m_jobsAsked = std::max(jobs, 1u);
#if LEXORIN_HAS_THREADS
    for (size_t k = 0; k < workers; ++k) m_reports.push_back(std::make_unique<WorkerReport>(m_report));
    for (size_t k = 0; k < workers; ++k) {
        try {
            m_workers.emplace_back(&ManyTextsRun::work, this, k);
        } catch (const std::system_error&) {
            break;  // the workers started so far share the texts
        }
    }
    if (m_workers.empty()) work(0);
#else
    (void)workers;
    m_reports.push_back(std::make_unique<WorkerReport>(m_report));
    work(0);
#endif
}

bool ManyTextsRun::waitFor(std::chrono::milliseconds time) {
#if LEXORIN_HAS_THREADS
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, time, [this] { return m_textsDone == m_inputs.size(); });
#else
    (void)time;
    return true;  // start() graded every text
#endif
}

RunProgress ManyTextsRun::progress() const {
    RunProgress now;
    {
#if LEXORIN_HAS_THREADS
        std::lock_guard<std::mutex> lock(m_mutex);
#endif
        now.textsDone = m_textsDone;
    }
    now.textsAll = m_inputs.size();
    now.bytesDone = m_bytesDone.load();
    now.bytesAll = m_bytesAll;
    return now;
}

// The texts left from this one on are fewer than the workers asked for: the
// others have nothing more to take, and their processors go to these texts.
unsigned ManyTextsRun::helpersOfTurn(size_t turn) const {
#if LEXORIN_HAS_THREADS
    size_t left = m_order.size() - turn;
    if (!m_helpersWhenIdle || left >= m_jobsAsked) return 0;
    size_t share = usableProcessors() / left;
    return share > 1 ? static_cast<unsigned>(std::min<size_t>(share, ParallelPass::kMostHelpers)) : 0;
#else
    (void)turn;
    return 0;
#endif
}

void ManyTextsRun::work(size_t worker) {
    for (size_t turn = m_next++; turn < m_order.size(); turn = m_next++) {
        size_t text = m_order[turn];
        gradeOne(text, worker, helpersOfTurn(turn));
        m_bytesDone += m_sizes[text];
#if LEXORIN_HAS_THREADS
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_textsDone;
        }
        m_changed.notify_all();
#else
        ++m_textsDone;
#endif
    }
}

// An output must not be a word list, nor the input of any text of the run,
// which it would overwrite before or while that text is read.
bool ManyTextsRun::refused(const std::vector<std::string>& outputs, TextOutcome& outcome) const {
    for (const std::string& output : outputs) {
        if (!m_guarded.holds(output)) continue;
        outcome.result = kGradeOutputFailed;
        (m_guarded.isWordList(output) ? outcome.outputIsWordList : outcome.outputIsInput) = true;
        return true;
    }
    return false;
}

// The text's files under temporary names (its page of the report too, when
// there is one: the counted output), put in place together once all are
// complete.
GradeResult ManyTextsRun::gradeInto(size_t text, const std::vector<std::string>& outputs,
                                    const CountedOutput* counted, InputRule& rule, TextOutcome& outcome,
                                    unsigned helpers) {
    const size_t kMostFiles = 5;
    FileReplacement files[kMostFiles];
    FileReplacement* set[kMostFiles];
    size_t count = std::min(outputs.size(), kMostFiles);
    for (size_t k = 0; k < count; ++k) {
        // A link under an output's name is replaced; a pipe, a device or a
        // folder there fails the text.
        if (!withFilesFree([&] { return files[k].prepare(outputs[k], PipeOrDevice::kRefuse); })) {
            outcome.blockedBy = files[k].refusal();
            if (outcome.blockedBy != TargetRefusal::kNone) outcome.blockedOutput = outputs[k];
            return kGradeOutputFailed;
        }
        set[k] = &files[k];
    }
    CountedOutput intoTemporary;
    if (counted) {
        intoTemporary = *counted;
        if (counted->path) intoTemporary.path = count == kMostFiles ? files[4].path().c_str() : nullptr;
        intoTemporary.made = true;
    }
    // Each text by one pass on this worker, with no helpers (the workers
    // share the processors) unless others idle.
    GradeResult result = kGradeDone;
    withFilesFree([&] {
        result = gradeText(m_inputs[text].c_str(), files[0].path().c_str(), files[1].path().c_str(),
                           files[2].path().c_str(), files[3].path().c_str(), m_level4List, m_level6List,
                           m_guarded.wordLists(), counted ? &intoTemporary : nullptr, helpers, &rule);
        return result == kGradeDone;
    });
    if (result != kGradeDone) return result;
    return putInPlaceTogether(set, count) ? kGradeDone : kGradeOutputFailed;
}

void ManyTextsRun::gradeOne(size_t text, size_t worker, unsigned helpers) {
    std::vector<std::string> outputs = outputPathsOf(m_folder, m_names[text]);
    std::string reportPage = reportPagePathOf(m_folder, m_names[text]);
    TextOutcome& outcome = m_outcomes[text];
    bool ownReport = m_keeping.ownReport != ReportFormat::kUnknown;
    if (ownReport) outputs.push_back(reportPage);
    if (refused(outputs, outcome)) return;
    // The profile is named as the classic run's report names it: by the
    // text's file name in UTF-8, so that reports of parts and of the whole agree.
    CountedOutput counted;
    TextProfile profile;
    bool profiled = m_keeping.figures;
    if (profiled) {
        String name = fileNamePart(m_inputs[text].c_str());
        std::string textName = utf8OfSystemText(name.text());
        if (ownReport) counted = oneTextReport(reportPage.c_str(), m_keeping.ownReport, textName, "", m_level6List,
                                               m_keeping.reader);
        readAsReader(counted);
        auto own = counted.write;
        const ReportReader* reader = m_keeping.reader;
        counted.write = [&profile, textName, own, reader](TextWriter& file, const TextCounts& counts) {
            // Kept past the run's counts: the text joins the total once its
            // files are in place.
            profile = keptProfile(profileOf(textName, counts, reader));
            return !own || own(file, counts);
        };
    }
    // What is no text is not graded as if it were.
    InputRule rule;
    rule.textOnly = true;
    rule.outputsMade = true;
    outcome.result = gradeInto(text, outputs, profiled ? &counted : nullptr, rule, outcome, helpers);
    outcome.kind = rule.kind;
    if (profiled && outcome.result == kGradeDone) keepProfile(text, worker, profile);
}

void ManyTextsRun::keepProfile(size_t text, size_t worker, TextProfile& profile) {
    WorkerReport& report = *m_reports[worker];
    addWordsToTotal(report.total, profile);
    if (m_keeping.entries) {
        EntryPlace& place = m_entries[text];
        place.worker = worker;
        // Written to the spill as it is made: an entry may be as long as its text.
        place.kept = report.spill.keep([&profile](const ByteSink& out) { return writeJsonTextEntry(profile, out); },
                                       place.at, place.size);
        if (!place.kept) report.failed = true;
    }
    m_figures[text] = keptForRun(m_keeping, profile);
}

// The workers' totals add up to the total in input order: adding profiles
// sums the counts of each word, in whatever order.
TextProfile ManyTextsRun::total() const {
    // The first worker's total as it is: its words stay in its store,
    // which the total keeps alive; the other workers' new words go into the
    // total's own.
    TextProfile all;
    for (size_t k = 0; k < m_reports.size(); ++k) {
        const TextProfile& worker = m_reports[k]->total;
        if (k > 0) {
            addWordsToTotal(all, worker);
            continue;
        }
        all = worker;
        all.store = std::make_shared<WordStore>();
        if (worker.store) all.store->keepAlive(worker.store);
    }
    finishTotal(all);
    return all;
}

bool ManyTextsRun::entryOf(size_t text, const ByteSink& out) const {
    if (text >= m_entries.size()) return false;
    const EntryPlace& place = m_entries[text];
    WorkerReport& report = *m_reports[place.worker];
    return place.kept && !report.failed && report.spill.read(place.at, place.size, out);
}
