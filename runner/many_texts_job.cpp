/*
 * Grades many texts into one folder, then writes the report and the words file of them all.
 * start() checks the paths, takes the folder lock, creates m_run and sets its workers going.
 * writeReport() and writeWords() read outcomes and totals from m_run, so they need a start() that
 * was not refused and the run's results to be in. Both write through writeWhole(), which refuses a
 * path the run itself uses. The resultOf() functions turn a refusal or a written file into a
 * GradeResult.
 */
#include "runner/many_texts_job.h"

#include "os/code_pages.h"
#include "os/file_system.h"
#include "os/processors.h"
#include "report/lists_version.h"
#include "report/run_report.h"
#include "report/example_sentences.h"
#include "report/reading/folded_text.h"
#include "report/words_file.h"
#include "runner/output_names.h"
#include "text/file_replacement.h"
#include "text/guarded_files.h"
#include "text/missing_folder.h"
#include "text/path_parts.h"
#include "text/text_file.h"

GradeResult resultOf(const JobRefusal& refusal) {
    if (refusal.why == JobRefusal::kNone) return kGradeDone;
    // Too few free files keep the texts from being read, hence an input failure; the other
    // refusals that start() gives concern an output path, the folder or its lock.
    return refusal.why == JobRefusal::kTooFewFiles ? kGradeInputFailed : kGradeOutputFailed;
}

GradeResult resultOf(const WholeFile& written) {
    switch (written.result) {
        case WholeFile::kOverOutput:
        case WholeFile::kOpenFailed:
            return kGradeOutputFailed;
        case WholeFile::kWriteFailed:
            return kGradeWriteFailed;
        default:
            return kGradeDone;
    }
}

ManyTextsJob::ManyTextsJob(const ManyTextsRequest& request, const SortedStringList& level4List,
                           const SortedStringList& level6List, const WordListFiles& listFiles)
    : m_request(request), m_level4List(level4List), m_level6List(level6List), m_listFiles(listFiles) {}

JobRefusal ManyTextsJob::start() {
    const ManyTextsRequest& r = m_request;
    // Checked before a folder or file is made, so a refused path leaves the disk as it was.
    GuardedFiles guarded(m_listFiles, r.inputs);
    for (const std::string& output : {r.report, r.words}) {
        if (!output.empty() && guarded.holds(output))
            return {guarded.isWordList(output) ? JobRefusal::kOverWordList : JobRefusal::kOverInput, output, ""};
    }
    // Made before the search for missing folders below: a report that goes inside r.folder then
    // finds its folder there.
    if (!makeFolders(r.folder.c_str())) return {JobRefusal::kFolderFailed, r.folder, ""};
    for (const std::string& output : {r.report, r.words}) {
        std::string missing = output.empty() ? std::string() : missingFolderOf(output);
        if (!missing.empty()) return {JobRefusal::kNoSuchFolder, missing, output};
    }
    // One run at a time into a folder: two would mix their sets of files.
    // Only with the lock taken: unlocked, two runs would mix them all the same.
    FolderLock::Outcome locked = m_lock.take(r.folder);
    if (locked == FolderLock::kBusy) return {JobRefusal::kFolderBusy, r.folder, ""};
    if (locked == FolderLock::kNotAFile) return {JobRefusal::kLockNotAFile, r.folder, ""};
    if (locked != FolderLock::kTaken) return {JobRefusal::kLockNotTaken, r.folder, ""};

    ProfileKeeping keeping = reportFormatRow(r.format).keeping;
    if (!r.words.empty()) keeping.figures = true;  // the words to teach of them all
    keeping.reader = r.reader;
    m_run = std::make_unique<ManyTextsRun>(r.inputs, r.folder, m_level4List, m_level6List, m_listFiles, keeping,
                                           r.report);
    // With fewer files free than one worker holds, every text would wait for
    // files that no other worker gives back.
    size_t free = filesThatMayOpen();
    // With 5 files free and 8 needed by one worker, the run is refused and the refusal carries
    // both numbers.
    if (!r.inputs.empty() && free < m_run->filesOfOneWorker()) {
        JobRefusal refusal;
        refusal.why = JobRefusal::kTooFewFiles;
        refusal.filesFree = free;
        refusal.filesNeeded = m_run->filesOfOneWorker();
        return refusal;
    }
    unsigned workers = r.jobs ? r.jobs : usableProcessors();
    size_t allowed = m_run->workersFilesAllow();
    // Noted only where the limit matters: 16 jobs asked for, 6 allowed and 40 texts give 6. With 4
    // texts nothing is noted, as 6 workers are already more than the texts; nor is it when the
    // number of jobs was left to the program.
    if (r.jobs && workers > allowed && r.inputs.size() > allowed) m_loweredTo = allowed;
    // Jobs left to the program: a text alone (the drop target's) gets the
    // processors that workers without texts would leave idle.
    m_run->start(workers, r.jobs == 0);
    return JobRefusal();
}

// Never one of the texts' outputs, their own reports included.
WholeFile ManyTextsJob::writeWhole(const std::string& path, const std::function<bool(TextWriter& file)>& write) {
    std::vector<std::string> outputs;
    for (const std::string& name : m_run->names()) {
        std::vector<std::string> four = outputPathsOf(m_request.folder, name);
        outputs.insert(outputs.end(), four.begin(), four.end());
        outputs.push_back(reportPagePathOf(m_request.folder, name));
    }
    // start() could compare the paths only with the lists and the inputs; the names of the texts'
    // outputs come from m_run, which it creates after that check.
    if (GuardedFiles(m_listFiles, outputs).holds(path)) return {WholeFile::kOverOutput};
    // Put in place only when complete: an earlier file stays as it was otherwise.
    FileReplacement replacement;
    TextWriter file;
    if (!replacement.prepare(path) || !openPrepared(file, replacement))
        return {WholeFile::kOpenFailed, replacement.refusal()};
    bool made = write(file);
    // close() stands first so that it runs even when write() failed, and putInPlace() is reached
    // only when both succeeded. With the first two tests swapped, a failed write would skip the
    // close.
    if (!file.close() || !made || !replacement.putInPlace(true)) return {WholeFile::kWriteFailed};
    return {WholeFile::kWritten};
}

WholeFile ManyTextsJob::writeReport(const std::function<std::string(const TextOutcome& outcome)>& reasonOf) {
    const ManyTextsRun& run = *m_run;
    const std::string& report = m_request.report;
    RunReportTexts texts;
    std::vector<size_t> graded;  // the inputs of texts.graded
    for (size_t i = 0; i < run.inputs().size(); ++i) {
        if (run.outcomes()[i].result != kGradeDone) {
            String name = fileNamePart(run.inputs()[i].c_str());
            texts.failed.push_back(
                {utf8OfSystemText(name.text()), pathInUtf8(run.inputs()[i]), reasonOf(run.outcomes()[i])});
            continue;
        }
        // graded, texts.graded, texts.labels and texts.links grow together, so one index means one
        // text in all four. With inputs 0, 1 and 2 of which 1 failed, graded is {0, 2}, and
        // entryOf(1) below fetches the entry of input 2.
        graded.push_back(i);
        texts.graded.push_back(run.figures()[i]);
        texts.labels.push_back(pathInUtf8(run.inputs()[i]));
        texts.links.push_back(summaryLink(report, m_request.folder, run.names()[i]));
    }
    // Returns before writeWhole(), so a report from an earlier run stays as it was.
    if (graded.empty()) return {WholeFile::kNothingGraded};
    texts.total = run.total();
    texts.entryOf = [&run, &graded](size_t k, const ByteSink& out) { return run.entryOf(graded[k], out); };
    const ReportFormatRow& row = reportFormatRow(m_request.format);
    std::string lists = listsVersion(m_level4List, m_level6List);
    return writeWhole(report, [&](TextWriter& file) { return row.ofRun(file, texts, lists); });
}

WholeFile ManyTextsJob::writeWords() {
    return writeWhole(m_request.words, [&](TextWriter& file) {
        TextProfile total = m_run->total();
        ProfileWords graded(total);
        Lesson lesson = lessonOf(graded, m_level6List, m_request.reader);
        // Each word's sentence from the first text, in input order, that holds it.
        SentenceFinder finder(lesson, false);
        for (size_t i = 0; i < m_run->inputs().size() && finder.wanting(); ++i) {
            if (m_run->outcomes()[i].result != kGradeDone) continue;
            // The first piece settles the encoding for the rest of its text, so the flag starts
            // anew with each one: a GBK text may follow a UTF-8 one.
            bool first = true;
            bool read = readTextAgain(m_run->inputs()[i].c_str(), true, nullptr, [&](const unsigned char* b, size_t n) {
                if (first) finder.setGbk(readingEncodingOf(b, n) == ReadingEncoding::kGbk);  // each text its own
                first = false;
                finder.take(b, n);
                return finder.wanting();
            });
            if (read) finder.endText();
        }
        String title = fileNamePart(m_request.report.empty() ? m_request.folder.c_str() : m_request.report.c_str());
        // An extension that wordsFormatOf() does not know gives kUnknown, which writeWordsFile()
        // writes as CSV.
        writeWordsFile(lesson, wordsFormatOf(m_request.words.c_str()), utf8OfSystemText(title.text() ? title.text() : ""),
                       [&file](const char* b, size_t n) { file.writeRaw(b, n); });
        return true;
    });
}
