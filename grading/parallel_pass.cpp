#include "grading/parallel_pass.h"

#include <algorithm>
#include <string>

#include "grading/threads.h"

#if LEXORIN_HAS_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace {

bool letterOrSpace(unsigned char b) {
    return b == ' ' || static_cast<unsigned char>((b | 0x20) - 'a') < 26;
}

}  // namespace

#if LEXORIN_HAS_THREADS

struct ParallelPass::Piece {
    std::string text;  // the piece, then the reader's padding
    size_t size = 0;
    PageBuffer page;
    bool done = false;  // graded, its page not yet written
};

// The helpers and the pieces in flight. The calling thread reads the text
// and hands it on in pieces, the helpers grade them, and a writer thread
// writes the pages of the graded pieces to the file in the order of the
// text, as soon as the oldest not yet written is graded: reading, grading and
// writing go on side by side, and only the writing cannot be shared out.
// The pieces in flight are at most twice as many as the helpers, and a few
// more when the oldest is still being graded while every later one is done
// and a helper waits for work (a slow piece holds up the rest), up to
// kMostPieces for each helper. Where no writer thread can be started, the
// calling thread writes the pages between pieces.
struct ParallelPass::Crew {
    struct Helper {
        std::unique_ptr<GradingPass> pass;  // made by the helper for its first piece
        std::thread thread;
    };

    const SortedStringList& level4;
    const SortedStringList& level6;
    WordTable& words;
    TextWriter& out;
    unsigned most;
    bool counting;
    std::vector<std::unique_ptr<Piece>> pieces;  // all that were made
    size_t piecesAllowed;
    std::vector<Piece*> spare;
    std::deque<Piece*> inFlight;  // in the order of the text, until written
    std::vector<std::unique_ptr<Helper>> helpers;
    std::unique_ptr<GradingPass> callerPass;  // for a piece no helper could take
    std::thread writer;

    std::mutex lock;
    std::condition_variable work;    // to the helpers: a piece waits, or the crew stops
    std::condition_variable graded;  // to the writer: a piece was graded, or the crew stops
    std::condition_variable freed;   // to the calling thread: a page was written, or a helper is idle
    std::deque<Piece*> waiting;
    size_t idle = 0;  // helpers started and grading no piece
    bool writerTried = false;
    bool writerRuns = false;
    bool stop = false;

    Crew(const SortedStringList& level4, const SortedStringList& level6, WordTable& words, TextWriter& out,
         unsigned most, bool counting)
        : level4(level4), level6(level6), words(words), out(out), most(most), counting(counting), piecesAllowed(2 * size_t(most) + 2) {}

    static constexpr size_t kMostPieces = 4;

    ~Crew() { stopAll(); }

    // Ends the helpers' and the writer's threads; the helpers' passes stay,
    // with their counts.
    void stopAll() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        work.notify_all();
        graded.notify_all();
        for (auto& helper : helpers)
            if (helper->thread.joinable()) helper->thread.join();
        if (writer.joinable()) writer.join();
    }

    // Hands on the next piece: `head`, then `size` bytes from `data`.
    void hand(const std::string& head, const unsigned char* data, size_t size) {
        std::unique_lock<std::mutex> guard(lock);
        if (!writerTried) startWriter();
        while (spare.empty()) {
            if (pieces.size() < piecesAllowed || heldUp()) {
                if (pieces.size() == piecesAllowed) ++piecesAllowed;
                pieces.emplace_back(new Piece);
                spare.push_back(pieces.back().get());
            } else if (!writerRuns && oldestDone()) {
                writeReady(guard);
            } else {
                freed.wait(guard);
            }
        }
        Piece& piece = *spare.back();
        spare.pop_back();
        guard.unlock();  // the piece is the calling thread's until it is handed
        piece.text.assign(head);
        piece.text.append(reinterpret_cast<const char*>(data), size);
        piece.size = piece.text.size();
        piece.text.append(TextReader::kBlockPadding, '\0');
        guard.lock();
        inFlight.push_back(&piece);
        waiting.push_back(&piece);
        if (waiting.size() > idle && helpers.size() < most) startHelper();
        if (!helpers.empty()) {
            work.notify_one();
            return;
        }
        waiting.pop_back();  // no thread could be started: grade it here
        guard.unlock();
        grade(callerPass, piece);
        guard.lock();
        piece.done = true;
        if (writerRuns)
            graded.notify_one();
        else
            writeReady(guard);
    }

    // Returns when every page handed on is written.
    void writeAll() {
        std::unique_lock<std::mutex> guard(lock);
        while (!inFlight.empty()) {
            if (!writerRuns && oldestDone())
                writeReady(guard);
            else
                freed.wait(guard);
        }
    }

    // With the lock held: whether the pieces in flight wait for the oldest
    // while a helper could grade another.
    bool heldUp() const {
        return idle > 0 && waiting.empty() && !inFlight.empty() && !inFlight.front()->done &&
               pieces.size() < kMostPieces * most + 2;
    }
    bool oldestDone() const { return !inFlight.empty() && inFlight.front()->done; }

    void startWriter() {
        writerTried = true;
        try {
            writer = std::thread([this] { writeInTurn(); });
            writerRuns = true;
        } catch (const std::system_error&) {
        }
    }

    void startHelper() {
        helpers.emplace_back(new Helper);
        Helper* helper = helpers.back().get();
        try {
            helper->thread = std::thread([this, helper] { serve(*helper); });
            ++idle;
        } catch (const std::system_error&) {
            helpers.pop_back();
            most = static_cast<unsigned>(helpers.size());
        }
    }

    void serve(Helper& helper) {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            work.wait(guard, [this] { return stop || !waiting.empty(); });
            if (waiting.empty()) return;
            Piece* piece = waiting.front();
            waiting.pop_front();
            --idle;
            guard.unlock();
            grade(helper.pass, *piece);
            guard.lock();
            ++idle;
            piece->done = true;
            if (writerRuns) {
                if (piece == inFlight.front()) graded.notify_one();
                if (waiting.empty()) freed.notify_one();  // a helper is idle: the rest may be held up
            } else {
                freed.notify_one();  // the calling thread writes
            }
        }
    }

    // The writer thread: the pages that are ready, in order, until the crew stops.
    void writeInTurn() {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            graded.wait(guard, [this] { return stop || oldestDone(); });
            if (!oldestDone()) return;
            writeReady(guard);
        }
    }

    // A piece stands alone: nothing is left open at its end. Its page is
    // made in the piece itself.
    void grade(std::unique_ptr<GradingPass>& pass, Piece& piece) {
        if (pass)
            pass->writeTo(piece.page);
        else
            pass.reset(new GradingPass(piece.page, words, level4, level6, counting));
        pass->take(reinterpret_cast<const unsigned char*>(piece.text.data()), piece.size);
        pass->finish();
    }

    // With the lock held, on one thread only (the writer's, or else the
    // calling thread's): the pages that are ready go to the file in order.
    void writeReady(std::unique_lock<std::mutex>& guard) {
        while (oldestDone()) {
            Piece& next = *inFlight.front();
            guard.unlock();
            out.writeRaw(next.page.data(), next.page.size());
            next.page.clear();
            guard.lock();
            next.done = false;
            inFlight.pop_front();
            spare.push_back(&next);
            freed.notify_one();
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

unsigned ParallelPass::helpersOfMachine() {
#if LEXORIN_HAS_THREADS
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, kMostHelpers) : 0;
#else
    return 0;
#endif
}

bool ParallelPass::run(TextReader& input, TextWriter& page) {
#if LEXORIN_HAS_THREADS
    if (m_helpers == 0) return runInTurn(input, page, nullptr, 0);
    m_crew.reset(new Crew(m_level4, m_level6, m_words, page, m_helpers, m_counting));

    // What follows the last byte that is neither a letter nor a space waits
    // for the next block: a word or a run of spaces may go on there.
    std::string tail;
    const unsigned char* data;
    size_t size;
    while (input.nextBlock(data, size)) {
        m_bytesRead += size;
        // A block goes in pieces of at most kPieceSize where it can be cut
        // there; the last piece takes what is left up to the last cut.
        size_t from = 0;
        while (size - from > kPieceSize) {
            size_t cut = from + kPieceSize;
            while (cut > from && letterOrSpace(data[cut - 1])) --cut;
            if (cut == from) break;
            m_crew->hand(tail, data + from, cut - from);
            tail.clear();
            from = cut;
        }
        data += from;
        size -= from;
        size_t cut = size;
        while (cut && letterOrSpace(data[cut - 1])) --cut;
        if (!cut) {
            tail.append(reinterpret_cast<const char*>(data), size);
            if (tail.size() <= kLongestCut) continue;
            m_crew->writeAll();
            size_t length = tail.size();
            tail.append(TextReader::kBlockPadding, '\0');
            return runInTurn(input, page, reinterpret_cast<const unsigned char*>(tail.data()), length);
        }
        m_crew->hand(tail, data, cut);
        tail.assign(reinterpret_cast<const char*>(data + cut), size - cut);
    }
    if (!tail.empty()) m_crew->hand(std::string(), reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
    m_crew->writeAll();
    sortFoundWords();
    return !input.failed();
#else
    return runInTurn(input, page, nullptr, 0);
#endif
}

// One pass on the calling thread, for `size` bytes already read (padded as
// the reader pads a block) and the rest of the input, writing the page as it goes.
bool ParallelPass::runInTurn(TextReader& input, TextWriter& page, const unsigned char* data, size_t size) {
    PageBuffer buffer(page);
    m_inTurn.reset(new GradingPass(buffer, m_words, m_level4, m_level6, m_counting));
    if (size) m_inTurn->take(data, size);
    const unsigned char* block;
    size_t blockSize;
    while (input.nextBlock(block, blockSize)) {
        m_bytesRead += blockSize;
        m_inTurn->take(block, blockSize);
    }
    m_inTurn->finish();
    buffer.drain();
    sortFoundWords();
    return !input.failed();
}

// The found words with every pass's counts; on as many threads as graded.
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
    if (m_helpers) threads = std::max(threads, std::thread::hardware_concurrency());
#endif
    m_found.gather(m_words, counts, threads);
}
