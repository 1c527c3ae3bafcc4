// The reader's reading of a whole text, piece by piece, on the threads that
// grade it. Pieces may be cut anywhere (inside a word, a URL, a contraction,
// a GBK character): each piece reads the lines that lie whole in it on the
// thread that has it, and keeps its cut ends, the bytes before its first line
// feed and after its last. The cut ends are joined in the order of the text
// as soon as the pieces before them are read, each joined line read as the
// others: so the reading is the same however the text is cut and on however
// many threads. A line is read on its own (line_reading.h), which is what
// lets a piece start anywhere.
//
// A line longer than kLongLine is read in segments, each ending at the first
// space past kLongLine bytes of it, and a chunk longer than kLongLine (no
// word, nor prose) is left out whole as code: so a text of one line, or of
// one word of a GiB, is read in bounded memory, and the same way whether its
// line lies in one piece or many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "report/reading/word_evidence.h"

class TextReading {
public:
    // `workers`: how many threads at most read pieces at once, numbered from 0.
    explicit TextReading(unsigned workers);

    // The first bytes of the text, before any piece: they decide its encoding.
    void start(const unsigned char* head, size_t size);
    // Piece `piece` (numbered from 0 in the order of the text) on thread
    // `worker`; any number of threads at once, each with its own number.
    void read(unsigned worker, uint64_t piece, const unsigned char* data, size_t size);
    // Once every piece is read: the last cut line read. The counts are then `counts()`.
    void finish();

    ReadingEncoding encoding() const { return m_encoding; }
    unsigned workers() const { return static_cast<unsigned>(m_workers.size()); }
    const ReadingCounts& counts() const { return m_total; }
    ReadingCounts& counts() { return m_total; }

    static constexpr size_t kLongLine = 1 << 20;

private:
    struct Ends {
        bool cut = false;  // whether a line feed lies in the piece
        std::string head;  // up to its first line feed; the whole piece when none
        std::string tail;  // after its last
    };
    struct Worker {
        ReadingCounts counts;  // of its pieces, since its words last joined the text's
        LineReading line;
    };
    // The distinct words a thread keeps before they join the text's: the
    // words of prose stay with it (a lookup close at hand), those of a text
    // of a million words go on by the thousand.
    static constexpr size_t kWorkerWords = 1 << 15;
    // A line that pieces cut, as its bytes come in order.
    struct Carried {
        std::string bytes;     // of the segment being read
        bool skipping = false;  // inside a chunk too long to be a word
    };

    void readLongLine(const unsigned char* bytes, size_t size, LineReading& line, ReadingCounts& counts);
    void carry(const std::string& bytes);
    void endCarried();
    void join(Ends& ends);
    void addPieceWords(Worker& w);
    void addShard(size_t shard, const ReadingCounts& from);

    ReadingEncoding m_encoding = ReadingEncoding::kUtf8;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::mutex m_lock;  // for what follows
    std::map<uint64_t, Ends> m_ends;  // of the pieces read before those before them
    uint64_t m_joined = 0;            // the pieces whose ends are joined
    Carried m_carried;
    LineReading m_line;
    ReadingCounts m_joinedLines;  // the joined lines'
    // The text's: each shard of its words under its lock, the rest under m_lock.
    ReadingCounts m_total;
    std::unique_ptr<std::mutex[]> m_shardLocks;
};
