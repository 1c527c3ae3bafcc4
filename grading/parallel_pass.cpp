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

// The helpers and the pieces in flight. The calling thread fills a spare
// piece, a helper grades it, and whichever thread finishes the oldest piece
// not yet written writes the pages that are ready from there on, while the
// others go on grading. The pieces in flight are at most twice as many as the
// helpers; when the oldest is still being graded, all later ones are done and
// a helper waits for work (a helper's word table growing holds up the rest),
// a few more may be made, up to kMostPieces for each helper.
struct ParallelPass::Crew {
    struct Helper {
        std::unique_ptr<GradingPass> pass;  // made by the helper for its first piece
        std::thread thread;
    };

    const SortedStringList& level4;
    const SortedStringList& level6;
    TextWriter& out;
    unsigned most;
    std::vector<std::unique_ptr<Piece>> pieces;  // all that were made
    size_t piecesAllowed;
    std::vector<Piece*> spare;
    std::deque<Piece*> inFlight;  // in the order of the text, until written
    std::vector<std::unique_ptr<Helper>> helpers;
    std::unique_ptr<GradingPass> callerPass;  // for a piece no helper could take

    std::mutex lock;
    std::condition_variable work;   // a piece waits, or the crew stops
    std::condition_variable freed;  // a page was written
    std::deque<Piece*> waiting;
    size_t idle = 0;     // helpers started and grading no piece
    bool writing = false;
    bool stop = false;

    Crew(const SortedStringList& level4, const SortedStringList& level6, TextWriter& out, unsigned most)
        : level4(level4), level6(level6), out(out), most(most), piecesAllowed(2 * size_t(most) + 2) {}

    static constexpr size_t kMostPieces = 4;

    ~Crew() { stopHelpers(); }

    // Ends the helpers' threads; their passes stay, with their word tables.
    void stopHelpers() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        work.notify_all();
        for (auto& helper : helpers)
            if (helper->thread.joinable()) helper->thread.join();
    }

    // Hands on the next piece: `head`, then `size` bytes from `data`.
    void hand(const std::string& head, const unsigned char* data, size_t size) {
        std::unique_lock<std::mutex> guard(lock);
        while (spare.empty()) {
            if (pieces.size() < piecesAllowed || heldUp()) {
                if (pieces.size() == piecesAllowed) ++piecesAllowed;
                pieces.emplace_back(new Piece);
                spare.push_back(pieces.back().get());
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
        finished(guard, piece);
    }

    void waitUntilAllWritten() {
        std::unique_lock<std::mutex> guard(lock);
        freed.wait(guard, [this] { return inFlight.empty(); });
    }

    // With the lock held: whether the pieces in flight wait for the oldest
    // while a helper could grade another.
    bool heldUp() const {
        return idle > 0 && waiting.empty() && !inFlight.empty() && !inFlight.front()->done &&
               pieces.size() < kMostPieces * most + 2;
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
            finished(guard, *piece);
        }
    }

    // A piece stands alone: nothing is left open at its end. Its page is
    // made in the piece itself.
    void grade(std::unique_ptr<GradingPass>& pass, Piece& piece) {
        if (pass)
            pass->writeTo(piece.page);
        else
            pass.reset(new GradingPass(piece.page, level4, level6));
        pass->take(reinterpret_cast<const unsigned char*>(piece.text.data()), piece.size);
        pass->finish();
    }

    // With the lock held: the piece is graded; the pages that are ready go
    // to the file in order, unless another thread is writing them already.
    void finished(std::unique_lock<std::mutex>& guard, Piece& piece) {
        piece.done = true;
        if (writing) return;
        writing = true;
        while (!inFlight.empty() && inFlight.front()->done) {
            Piece& next = *inFlight.front();
            guard.unlock();
            out.writeRaw(next.page.data(), next.page.size());
            next.page.clear();
            guard.lock();
            next.done = false;
            inFlight.pop_front();
            spare.push_back(&next);
            freed.notify_all();
        }
        writing = false;
    }
};

#else

struct ParallelPass::Crew {};

#endif

ParallelPass::ParallelPass(const SortedStringList& level4, const SortedStringList& level6, unsigned helpers)
    : m_level4(level4), m_level6(level6), m_helpers(LEXORIN_HAS_THREADS ? helpers : 0) {}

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
    m_crew.reset(new Crew(m_level4, m_level6, page, m_helpers));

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
            m_crew->waitUntilAllWritten();
            size_t length = tail.size();
            tail.append(TextReader::kBlockPadding, '\0');
            return runInTurn(input, page, reinterpret_cast<const unsigned char*>(tail.data()), length);
        }
        m_crew->hand(tail, data, cut);
        tail.assign(reinterpret_cast<const char*>(data + cut), size - cut);
    }
    if (!tail.empty()) m_crew->hand(std::string(), reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
    m_crew->waitUntilAllWritten();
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
    m_inTurn.reset(new GradingPass(buffer, m_level4, m_level6));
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

// The found words of every table, merged; on as many threads as graded.
void ParallelPass::sortFoundWords() {
    std::vector<const WordTable*> tables;
#if LEXORIN_HAS_THREADS
    if (m_crew) {
        m_crew->stopHelpers();
        for (const auto& helper : m_crew->helpers)
            if (helper->pass) tables.push_back(&helper->pass->words());
        if (m_crew->callerPass) tables.push_back(&m_crew->callerPass->words());
    }
#endif
    if (m_inTurn) tables.push_back(&m_inTurn->words());
    m_found.gather(tables, m_helpers + 1);
}
