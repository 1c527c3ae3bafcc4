#include "grading/parallel_pass.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "text/threads.h"

#if LEXORIN_HAS_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace {

bool letterOrSpace(unsigned char b) {
    return b == ' ' || static_cast<unsigned char>((b | 0x20) - 'a') < 26;
}

// Takes bytes of any length to a pass, in blocks of at most the reader's size,
// each followed by the reader's padding.
void takeInBlocks(GradingPass& pass, PageBuffer& buffer, TextWriter& page, const unsigned char* data,
                  size_t size) {
    std::string block;
    while (size) {
        size_t n = size < TextReader::kBlockSize ? size : TextReader::kBlockSize;
        block.assign(reinterpret_cast<const char*>(data), n);
        block.append(TextReader::kBlockPadding, '\0');
        pass.take(reinterpret_cast<const unsigned char*>(block.data()), n);
        page.writeRaw(buffer.data(), buffer.size());
        buffer.clear();
        data += n;
        size -= n;
    }
}

// Sorted lists of words merged into one, each word once.
std::vector<WordView> mergeDistinct(std::vector<std::vector<WordView>> lists) {
    auto same = [](const WordView& a, const WordView& b) {
        return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
    };
    while (lists.size() > 1) {
        std::vector<std::vector<WordView>> merged;
        for (size_t i = 0; i + 1 < lists.size(); i += 2) {
            std::vector<WordView> both;
            both.reserve(lists[i].size() + lists[i + 1].size());
            std::merge(lists[i].begin(), lists[i].end(), lists[i + 1].begin(), lists[i + 1].end(),
                       std::back_inserter(both), wordOrder);
            both.erase(std::unique(both.begin(), both.end(), same), both.end());
            merged.push_back(std::move(both));
        }
        if (lists.size() % 2) merged.push_back(std::move(lists.back()));
        lists.swap(merged);
    }
    return lists.empty() ? std::vector<WordView>() : std::move(lists.front());
}

}  // namespace

struct ParallelPass::Piece {
    std::string text;  // the piece, then the reader's padding
    size_t size = 0;
    PageBuffer page;
    bool done = false;
};

#if LEXORIN_HAS_THREADS

struct ParallelPass::Crew {
    struct Worker {
        PageBuffer page;
        std::unique_ptr<GradingPass> pass;
        std::thread thread;
    };

    std::mutex lock;
    std::condition_variable work;      // a piece is waiting, or the crew stops
    std::condition_variable finished;  // a piece is done
    std::deque<Piece*> waiting;
    std::vector<std::unique_ptr<Worker>> workers;
    unsigned idle = 0;
    bool stop = false;

    ~Crew() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        work.notify_all();
        for (auto& w : workers) w->thread.join();
    }

    // A worker is started only when a piece finds none idle, so that a short
    // text starts one thread and no more.
    void hand(Piece* piece, const SortedStringList& level4, const SortedStringList& level6, unsigned most) {
        std::lock_guard<std::mutex> guard(lock);
        waiting.push_back(piece);
        if (idle == 0 && workers.size() < most) {
            workers.emplace_back(new Worker);
            Worker* w = workers.back().get();
            w->pass.reset(new GradingPass(w->page, level4, level6));
            w->thread = std::thread([this, w] { run(*w); });
        }
        work.notify_one();
    }

    void run(Worker& w) {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            ++idle;
            work.wait(guard, [this] { return stop || !waiting.empty(); });
            --idle;
            if (waiting.empty()) return;
            Piece* piece = waiting.front();
            waiting.pop_front();
            guard.unlock();
            w.pass->take(reinterpret_cast<const unsigned char*>(piece->text.data()), piece->size);
            w.pass->finish();
            piece->page.swap(w.page);
            w.page.clear();
            guard.lock();
            piece->done = true;
            finished.notify_all();
        }
    }

    void waitFor(Piece& piece) {
        std::unique_lock<std::mutex> guard(lock);
        finished.wait(guard, [&piece] { return piece.done; });
    }
};

#else

struct ParallelPass::Crew {};

#endif

ParallelPass::ParallelPass(const SortedStringList& level4, const SortedStringList& level6, unsigned threads)
    : m_level4(level4), m_level6(level6), m_threads(threads) {
#if LEXORIN_HAS_THREADS
    if (!m_threads) {
        unsigned cores = std::thread::hardware_concurrency();
        // The reader and the page's writer have threads too; past four graders
        // they, not the grading, set the pace, and each grader costs memory.
        m_threads = std::min(4u, cores > 3 ? cores - 2 : 1u);
    }
#endif
}

ParallelPass::~ParallelPass() {}

bool ParallelPass::run(TextReader& input, TextWriter& page) {
#if LEXORIN_HAS_THREADS
    m_crew.reset(new Crew);
    std::vector<Piece> ring(2 * m_threads);
    size_t handed = 0;
    size_t written = 0;
    auto writeOldest = [&] {
        Piece& piece = ring[written++ % ring.size()];
        m_crew->waitFor(piece);
        page.writeRaw(piece.page.data(), piece.page.size());
        piece.page.clear();
        piece.done = false;
    };
    auto hand = [&](const std::string& head, const unsigned char* data, size_t size) {
        if (handed - written == ring.size()) writeOldest();
        Piece& piece = ring[handed++ % ring.size()];
        piece.text.assign(head);
        piece.text.append(reinterpret_cast<const char*>(data), size);
        piece.size = piece.text.size();
        piece.text.append(TextReader::kBlockPadding, '\0');
        m_crew->hand(&piece, m_level4, m_level6, m_threads);
    };

    // What follows the last byte that is neither a letter nor a space waits
    // for the next block: a word or a run of spaces may go on there.
    std::string tail;
    const unsigned char* data;
    size_t size;
    while (input.nextBlock(data, size)) {
        size_t cut = size;
        while (cut && letterOrSpace(data[cut - 1])) --cut;
        if (!cut) {
            tail.append(reinterpret_cast<const char*>(data), size);
            if (tail.size() <= kLongestCut) continue;
            while (written < handed) writeOldest();
            return runInTurn(input, page, reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
        }
        hand(tail, data, cut);
        tail.assign(reinterpret_cast<const char*>(data + cut), size - cut);
    }
    if (!tail.empty()) hand(std::string(), reinterpret_cast<const unsigned char*>(tail.data()), tail.size());
    while (written < handed) writeOldest();
    sortFoundWords();
    return !input.failed();
#else
    return runInTurn(input, page, nullptr, 0);
#endif
}

// One pass on this thread, for `size` bytes already read and the rest of the input.
bool ParallelPass::runInTurn(TextReader& input, TextWriter& page, const unsigned char* data, size_t size) {
    m_inTurn.reset(new GradingPass(m_page, m_level4, m_level6));
    takeInBlocks(*m_inTurn, m_page, page, data, size);
    const unsigned char* block;
    size_t blockSize;
    while (input.nextBlock(block, blockSize)) {
        m_inTurn->take(block, blockSize);
        page.writeRaw(m_page.data(), m_page.size());
        m_page.clear();
    }
    m_inTurn->finish();
    page.writeRaw(m_page.data(), m_page.size());
    m_page.clear();
    sortFoundWords();
    return !input.failed();
}

// Each table's words of each class in order, the tables side by side on threads.
void ParallelPass::sortFoundWords() {
    std::vector<const WordTable*> tables;
#if LEXORIN_HAS_THREADS
    if (m_crew)
        for (const auto& w : m_crew->workers) tables.push_back(&w->pass->words());
#endif
    if (m_inTurn) tables.push_back(&m_inTurn->words());
    m_sorted.assign(tables.size(), std::vector<std::vector<WordView>>(3));
    auto sort = [this, &tables](size_t t) {
        for (int wordClass = kLevel4; wordClass <= kOther; ++wordClass)
            m_sorted[t][wordClass] = tables[t]->sortedWords(wordClass);
    };
#if LEXORIN_HAS_THREADS
    std::vector<std::thread> sorters;
    for (size_t t = 1; t < tables.size(); ++t) sorters.emplace_back(sort, t);
    if (!tables.empty()) sort(0);
    for (std::thread& sorter : sorters) sorter.join();
#else
    for (size_t t = 0; t < tables.size(); ++t) sort(t);
#endif
}

std::vector<WordView> ParallelPass::foundWords(int wordClass) const {
    std::vector<std::vector<WordView>> lists;
    for (const auto& table : m_sorted) lists.push_back(table[wordClass]);
    return mergeDistinct(std::move(lists));
}
