#include "grading/parallel_pass.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "os/processors.h"
#include "os/threads.h"

#if LEXORIN_HAS_THREADS
#include <atomic>
#include <system_error>
#include <thread>

#include "grading/bell.h"
#endif

#if LEXORIN_HAS_THREADS

namespace {

bool letterOrSpace(unsigned char b) {
    return b == ' ' || static_cast<unsigned char>((b | 0x20) - 'a') < 26;
}

}  // namespace

struct ParallelPass::Piece {
    std::string text;  // the piece, then the reader's padding
    size_t size = 0;
    bool startsSentence = true;  // whether a sentence begins at the piece's start (when counting)
    PageBuffer page;
    std::unique_ptr<PageCopy::Part> copy;  // the piece's part of the page's copy, if any
    // The piece's number + 1 once it is graded: the piece holds another
    // part of the text each time it comes round.
    std::atomic<uint64_t> graded{0};
};

// The helpers and the pieces in flight. The calling thread reads the text
// and hands it on in pieces, numbered in the order of the text; the helpers
// take the pieces in that order and grade them, and a writer thread writes
// their pages to the file in order, as soon as the oldest not yet written is
// graded: reading, grading and writing go on side by side, and only the
// writing cannot be shared out. The three counters (pieces handed on, taken
// by a helper, written) are atomics, so that no lock is taken on the way;
// a thread that must wait for another does so at a Bell. The pieces in
// flight are at most firstPiecesInFlight, and a few more when the oldest is
// still being graded while every later one is done and a helper waits for
// work (a slow piece holds up the rest), up to mostPiecesInFlight.
//
// Where the crew would crowd the processors (crowds()), or no writer thread
// can be started, there is none: the thread that grades the oldest piece
// not yet written writes the pages that are ready, its own first, from its
// processor's cache, while the other helpers go on grading. Where no helper
// can be started, the calling thread grades the pieces too.
//
// The ring holds a slot for every piece that may be made, so the pieces in
// flight (handed on, not yet taken back) are at most the pieces made, which
// are at most the ring's slots; a slot comes round again only after the page
// of the piece it held is written. checkRing() asserts it.
struct ParallelPass::Crew {
    struct Helper {
        std::unique_ptr<GradingPass> pass;  // made by the helper for its first piece
        std::thread thread;
        unsigned number = 0;  // from 1; the calling thread is 0
    };
    const SortedStringList& level4;
    const SortedStringList& level6;
    WordTable& words;
    TextWriter& out;
    unsigned most;
    bool counting;
    const CrewHooks& hooks;
    const PieceReading* reading;
    PageCopy* copy;

    // Piece n is at ring[n % ring.size()] from when it is handed on until
    // the calling thread has taken it back, after its page was written.
    std::vector<Piece*> ring;
    // The calling thread's own: every piece made, the spare ones, how many
    // may be in flight now, the pieces handed on and those taken back.
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<Piece*> spare;
    size_t allowed;
    uint64_t handedOn = 0;
    uint64_t takenBack = 0;
    // Pages written before the calling thread, waiting for a piece to fill,
    // is woken: then it reads as many blocks in a row.
    static constexpr uint64_t kWrittenTogether = 2;
    // Whether a sentence begins after the pieces handed on so far: a piece's
    // first word may take its sentence from the piece before (when counting).
    bool sentenceStart = true;

    alignas(64) std::atomic<uint64_t> handed{0};   // pieces handed on
    alignas(64) std::atomic<uint64_t> taken{0};    // pieces taken for grading
    alignas(64) std::atomic<uint64_t> written{0};  // pieces whose pages are written
    alignas(64) std::atomic<unsigned> idle{0};     // helpers started and grading no piece
    // The pages written that the calling thread waits for.
    alignas(64) std::atomic<uint64_t> wakeAt{0};
    // Where no writer thread runs: the calls to write pages not yet answered.
    alignas(64) std::atomic<uint64_t> calls{0};
    std::atomic<bool> stop{false};
    Bell forWork;     // the helpers: a piece was handed on, or the crew stops
    Bell forGraded;   // the writer: a piece was graded, or the crew stops
    Bell forWritten;  // the calling thread: a page was written, or a helper is idle

    std::vector<std::unique_ptr<Helper>> helpers;
    std::unique_ptr<GradingPass> callerPass;  // for a piece no helper could take
    std::thread writer;
    bool writerTried = false;
    bool writerRuns = false;
    // Whether the crew crowds the processors (crowds()): then a thread that
    // watches while it waits, or a copy of each page into the writer's
    // buffer, takes a processor from a helper with work, so none watches and
    // the pages go to the file as they are; and no writer thread runs.
    bool crowded;

    Crew(const SortedStringList& level4, const SortedStringList& level6, WordTable& words, TextWriter& out,
         unsigned most, bool counting, const CrewHooks& hooks, const PieceReading* reading, PageCopy* copy)
        : level4(level4), level6(level6), words(words), out(out), most(most), counting(counting), hooks(hooks),
          reading(reading), copy(copy),
          ring(mostPiecesInFlight(most), nullptr), allowed(firstPiecesInFlight(most)),
          crowded(crowds(most)) {
        forWork.watch(!crowded);
        forGraded.watch(!crowded);
        forWritten.watch(!crowded);
    }

    ~Crew() { stopAll(); }

    // Ends the helpers' and the writer's threads; the helpers' passes stay,
    // with their counts.
    void stopAll() {
        stop.store(true, std::memory_order_release);
        forWork.ringAll();
        forGraded.ringAll();
        for (auto& helper : helpers)
            if (helper->thread.joinable()) helper->thread.join();
        if (writer.joinable()) writer.join();
    }

    // Hands on the next piece: `head`, then `size` bytes from `data`.
    void hand(const std::string& head, const unsigned char* data, size_t size) {
        if (!writerTried) startWriter();
        Piece& piece = sparePiece();
        piece.text.assign(head);
        piece.text.append(reinterpret_cast<const char*>(data), size);
        piece.size = piece.text.size();
        piece.text.append(TextReader::kBlockPadding, '\0');
        if (counting) {
            piece.startsSentence = sentenceStart;
            sentenceStart = sentence_start::after(reinterpret_cast<const unsigned char*>(piece.text.data()),
                                                  piece.size, sentenceStart);
        }
        uint64_t number = handedOn++;
        checkRing(number);
        ring[number % ring.size()] = &piece;
        handed.store(handedOn, std::memory_order_release);
        // One more helper while more pieces wait than helpers are idle.
        if (helpers.size() < most &&
            handedOn - taken.load(std::memory_order_acquire) > idle.load(std::memory_order_acquire))
            startHelper();
        if (!helpers.empty()) {
            forWork.ringOne();
            return;
        }
        // No thread could be started: grade it here.
        taken.store(handedOn, std::memory_order_relaxed);
        grade(callerPass, piece, 0, number);
        piece.graded.store(number + 1, std::memory_order_release);
        pageGraded();
    }

    // Returns when every page handed on is written.
    void writeAll() {
        while (written.load(std::memory_order_acquire) < handedOn) waitWritten(handedOn, false);
        reclaimWritten();
    }

    // A piece to fill: a spare one, or a new one while fewer are in flight
    // than allowed, or else one that the writer frees.
    Piece& sparePiece() {
        for (;;) {
            reclaimWritten();
            if (!spare.empty()) break;
            if (pieces.size() < allowed || heldUp()) {
                if (pieces.size() == allowed) ++allowed;
                pieces.emplace_back(new Piece);
                spare.push_back(pieces.back().get());
                break;
            }
            waitWritten(std::min(takenBack + kWrittenTogether, handedOn), true);
        }
        Piece* piece = spare.back();
        spare.pop_back();
        return *piece;
    }

    // On the calling thread, as piece `number` goes into its slot.
    void checkRing(uint64_t number) const {
        assert(pieces.size() <= ring.size());
        assert(handedOn - takenBack <= pieces.size());
        assert(takenBack <= written.load(std::memory_order_acquire));
        // The piece that the slot held before, if any, is written and taken back.
        assert(number < ring.size() || number - ring.size() < takenBack);
        (void)number;
    }

    void reclaimWritten() {
        uint64_t done = written.load(std::memory_order_acquire);
        while (takenBack < done) spare.push_back(ring[takenBack++ % ring.size()]);
    }
    // On the calling thread: returns once `count` pages are written, or, with
    // `orHeldUp`, once the pieces are held up. Only the page that reaches
    // the count rings (and a helper with nothing left to grade): a wake-up
    // for every page took the processor from a helper once a page.
    void waitWritten(uint64_t count, bool orHeldUp) {
        wakeAt.store(count, std::memory_order_seq_cst);
        forWritten.waitUntil([this, count, orHeldUp] {
            return written.load(std::memory_order_seq_cst) >= count || (orHeldUp && heldUp());
        });
    }
    // On the thread that writes: whether the oldest page not yet written is graded.
    bool oldestGraded() const {
        uint64_t next = written.load(std::memory_order_relaxed);
        if (next >= handed.load(std::memory_order_acquire)) return false;
        return ring[next % ring.size()]->graded.load(std::memory_order_acquire) == next + 1;
    }
    // On the calling thread: whether the pieces in flight wait for the oldest
    // while a helper could grade another.
    bool heldUp() const {
        if (pieces.size() >= ring.size() || takenBack == handedOn) return false;
        if (idle.load(std::memory_order_acquire) == 0) return false;
        if (taken.load(std::memory_order_acquire) < handedOn) return false;  // a piece waits for a helper
        return takenBack >= written.load(std::memory_order_acquire) &&
               ring[takenBack % ring.size()]->graded.load(std::memory_order_acquire) != takenBack + 1;
    }

    void startWriter() {
        writerTried = true;
        if (crowded) return;
        if (hooks.mayStart && !hooks.mayStart(CrewHooks::kWriter)) return;
        try {
            writer = std::thread([this] { writeInTurn(); });
            writerRuns = true;
        } catch (const std::system_error&) {
        }
    }

    // Once a helper cannot be started, no more are tried.
    void startHelper() {
        if (hooks.mayStart && !hooks.mayStart(CrewHooks::kHelper)) {
            most = static_cast<unsigned>(helpers.size());
            return;
        }
        helpers.emplace_back(new Helper);
        Helper* helper = helpers.back().get();
        helper->number = static_cast<unsigned>(helpers.size());
        idle.fetch_add(1, std::memory_order_acq_rel);
        try {
            helper->thread = std::thread([this, helper] { serve(*helper); });
        } catch (const std::system_error&) {
            idle.fetch_sub(1, std::memory_order_acq_rel);
            helpers.pop_back();
            most = static_cast<unsigned>(helpers.size());
        }
    }

    // A helper: takes the pieces in the order they were handed on.
    void serve(Helper& helper) {
        for (;;) {
            uint64_t next = taken.load(std::memory_order_acquire);
            if (next < handed.load(std::memory_order_acquire)) {
                if (!taken.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
                idle.fetch_sub(1, std::memory_order_acq_rel);
                Piece& piece = *ring[next % ring.size()];
                if (hooks.beforeGrading) hooks.beforeGrading(next);
                grade(helper.pass, piece, helper.number, next);
                piece.graded.store(next + 1, std::memory_order_release);
                pageGraded();
                idle.fetch_add(1, std::memory_order_acq_rel);
                // Nothing left to grade: the calling thread may be held up.
                if (taken.load(std::memory_order_acquire) == handed.load(std::memory_order_acquire))
                    forWritten.ringOne();
                continue;
            }
            if (stop.load(std::memory_order_acquire)) return;
            forWork.waitUntil([this] {
                return taken.load(std::memory_order_acquire) < handed.load(std::memory_order_acquire) ||
                       stop.load(std::memory_order_acquire);
            });
        }
    }

    // The writer thread: the pages in order, as they are graded, until the crew stops.
    void writeInTurn() {
        for (;;) {
            forGraded.waitUntil([this] { return oldestGraded() || stop.load(std::memory_order_acquire); });
            if (!oldestGraded()) return;
            writeOldest();
        }
    }

    // A piece stands alone: nothing is left open at its end. Its page is
    // made in the piece itself; the reading, if any, reads it on the same
    // thread while its bytes are still in the processor's cache.
    void grade(std::unique_ptr<GradingPass>& pass, Piece& piece, unsigned worker, uint64_t number) {
        if (pass)
            pass->writeTo(piece.page);
        else
            pass.reset(new GradingPass(piece.page, words, level4, level6, counting));
        pass->startsSentence(piece.startsSentence);
        pass->take(reinterpret_cast<const unsigned char*>(piece.text.data()), piece.size);
        pass->finish();
        if (copy) copy->make(piece.copy, piece.page.data(), piece.page.size());
        if (reading && *reading)
            reading->read(worker, number, reinterpret_cast<const unsigned char*>(piece.text.data()), piece.size);
    }

    // On one thread only (the writer's, or else the calling thread's).
    void writeOldest() {
        uint64_t next = written.load(std::memory_order_relaxed);
        Piece& piece = *ring[next % ring.size()];
        assert(piece.graded.load(std::memory_order_acquire) == next + 1);
        // With a copy, nothing waits in the writer's buffer: a pass on the
        // calling thread that follows hands its page to the copy from there.
        if (crowded || copy)
            out.writeRawAtOnce(piece.page.data(), piece.page.size());
        else
            out.writeRaw(piece.page.data(), piece.page.size());
        piece.page.clear();
        if (copy) copy->write(*piece.copy);
        // Both this and the calling thread's look at the other's counter
        // come after its own store, in one order: either it sees the page
        // written, or this sees the count it waits for.
        written.store(next + 1, std::memory_order_seq_cst);
        if (next + 1 >= wakeAt.load(std::memory_order_seq_cst)) forWritten.ringOne();
    }
    // After a piece is graded: the writer is told, or where no writer
    // thread runs, the thread that graded it writes the pages that are ready
    // in order, its own while it is still in its processor's cache.
    void pageGraded() {
        if (writerRuns) {
            forGraded.ringOne();
            return;
        }
        // One thread writes at a time. Each graded piece is a call to write;
        // the thread that finds none pending writes, and before it stops it
        // takes back the calls it answered: a call made meanwhile (the
        // counter is a read-modify-write, so the writer sees the piece that
        // was graded before it) makes it look again, else the caller writes.
        if (calls.fetch_add(1, std::memory_order_acq_rel) != 0) return;
        uint64_t answered = 1;
        for (;;) {
            while (oldestGraded()) writeOldest();
            uint64_t left = calls.fetch_sub(answered, std::memory_order_acq_rel) - answered;
            if (left == 0) return;
            answered = left;
        }
    }
};

#else

struct ParallelPass::Crew {};

#endif

ParallelPass::ParallelPass(const SortedStringList& level4, const SortedStringList& level6, unsigned helpers,
                           bool counting)
    : m_level4(level4), m_level6(level6), m_helpers(LEXORIN_HAS_THREADS ? helpers : 0), m_counting(counting) {}

ParallelPass::~ParallelPass() {}

bool ParallelPass::crowds(unsigned helpers) {
#if LEXORIN_HAS_THREADS
    return helpers + 2 >= 2 * usableProcessors();
#else
    (void)helpers;
    return false;
#endif
}

unsigned ParallelPass::helpersOfMachine() {
#if LEXORIN_HAS_THREADS
    unsigned cores = usableProcessors();
    return cores > 1 ? std::min(cores, kMostHelpers) : 0;
#else
    return 0;
#endif
}

bool ParallelPass::run(TextReader& input, TextWriter& page) {
#if LEXORIN_HAS_THREADS
    if (m_helpers == 0) return runInTurn(input, page, nullptr, 0, true);
    m_crew.reset(new Crew(m_level4, m_level6, m_words, page, m_helpers, m_counting, m_hooks, m_reading, m_copy));

    // What follows the last byte that is neither a letter nor a space waits
    // for the next block: a word or a run of spaces may go on there.
    std::string tail;
    const unsigned char* data;
    size_t size;
    // Each block is a piece, up to its last cut.
    while (nextBlock(input, data, size)) {
        size_t cut = size;
        while (cut && letterOrSpace(data[cut - 1])) --cut;
        if (!cut) {
            tail.append(reinterpret_cast<const char*>(data), size);
            if (tail.size() <= kLongestCut) continue;
            m_crew->writeAll();
            // The rest of a block that was cut into smaller pieces goes with it.
            tail.append(reinterpret_cast<const char*>(m_rest), m_restSize);
            m_restSize = 0;
            size_t length = tail.size();
            tail.append(TextReader::kBlockPadding, '\0');
            return runInTurn(input, page, reinterpret_cast<const unsigned char*>(tail.data()), length,
                             m_crew->sentenceStart);
        }
        m_crew->hand(tail, data, cut);
        tail.assign(reinterpret_cast<const char*>(data + cut), size - cut);
    }
    if (!tail.empty()) m_crew->hand(std::string(), reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
    m_crew->writeAll();
    sortFoundWords();
    return !input.failed();
#else
    return runInTurn(input, page, nullptr, 0, true);
#endif
}

// The next block of the input, or of it the next piece when the hooks ask
// for small pieces; the reading, if any, starts on the first block.
bool ParallelPass::nextBlock(TextReader& input, const unsigned char*& data, size_t& size) {
    size_t most = m_hooks.pieceBytes;
    if (m_restSize) {
        data = m_rest;
        size = std::min(most, m_restSize);
    } else {
        if (!input.nextBlock(data, size)) return false;
        m_bytesRead += size;
        startReading(data, size);
        if (!most || size <= most) return true;
        m_rest = data;
        m_restSize = size;
        size = most;
    }
    m_rest += size;
    m_restSize -= size;
    return true;
}

void ParallelPass::startReading(const unsigned char* head, size_t size) {
    if (!m_reading || !*m_reading || m_readingStarted) return;
    m_readingStarted = true;
    if (m_reading->start) m_reading->start(m_helpers + 1, head, size);
}

// On the calling thread: the next bytes its own pass takes.
void ParallelPass::takeInTurn(const unsigned char* data, size_t size) {
    m_inTurn->take(data, size);
    if (!m_reading || !*m_reading) return;
    startReading(data, size);
    m_reading->read(0, m_piecesRead++, data, size);
}

// One pass on the calling thread, for `size` bytes already read (padded as
// the reader pads a block) and the rest of the input, writing the page as it
// goes; `startsSentence`: whether a sentence begins at `data`.
bool ParallelPass::runInTurn(TextReader& input, TextWriter& page, const unsigned char* data, size_t size,
                             bool startsSentence) {
    PageBuffer buffer(page);
    if (m_copy) page.copyTo([copy = m_copy](const char* bytes, size_t size) { copy->stream(bytes, size); });
    m_inTurn.reset(new GradingPass(buffer, m_words, m_level4, m_level6, m_counting));
    m_inTurn->startsSentence(startsSentence);
#if LEXORIN_HAS_THREADS
    if (m_crew) m_piecesRead = m_crew->handedOn;
#endif
    if (size) takeInTurn(data, size);
    // The rest of a block cut into smaller pieces ends where the block does,
    // so the reader's padding follows it.
    if (m_restSize) takeInTurn(m_rest, m_restSize);
    m_restSize = 0;
    const unsigned char* block;
    size_t blockSize;
    while (input.nextBlock(block, blockSize)) {
        m_bytesRead += blockSize;
        takeInTurn(block, blockSize);
    }
    m_inTurn->finish();
    buffer.drain();
    sortFoundWords();
    return !input.failed();
}

// The found words with every pass's counts; on as many threads as graded.
// The passes and the pieces go once their counts are added up, before the
// words are sorted: with a million distinct words each of those is large.
void ParallelPass::sortFoundWords() {
    std::vector<const WordCounts*> counts;
#if LEXORIN_HAS_THREADS
    if (m_crew) {
        m_crew->stopAll();
        for (const auto& helper : m_crew->helpers)
            if (helper->pass) counts.push_back(&helper->pass->counts());
        if (m_crew->callerPass) counts.push_back(&m_crew->callerPass->counts());
    }
#endif
    if (m_inTurn) counts.push_back(&m_inTurn->counts());
    // The words are sorted once the helpers are done: on every processor.
    unsigned threads = m_helpers + 1;
#if LEXORIN_HAS_THREADS
    if (m_helpers) threads = std::max(threads, usableProcessors());
#endif
    m_found.addCounts(m_words, counts, threads);
    m_crew.reset();
    m_inTurn.reset();
    m_found.gather(m_words, threads);
}
