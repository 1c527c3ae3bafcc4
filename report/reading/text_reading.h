// The reader's reading of a whole text, piece by piece, on the threads that
// grade it. Pieces may be cut anywhere (inside a word, a URL, a contraction,
// a GBK character): each piece reads the lines that lie whole in it on the
// thread that has it, and keeps its cut ends, the bytes before its first line
// feed and after its last. At the end the cut ends are joined in the order
// of the text, each joined line read as the others: so the reading is the
// same however the text is cut and on however many threads. A line is read
// on its own (line_reading.h), which is what lets a piece start anywhere.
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
    // Once every piece is read: the cut lines joined and read, and the
    // threads' counts added up. The counts are then `counts()`.
    void finish();

    ReadingEncoding encoding() const { return m_encoding; }
    const ReadingCounts& counts() const { return m_total; }

private:
    struct Ends {
        bool cut = false;  // whether a line feed lies in the piece
        std::string head;  // up to its first line feed; the whole piece when none
        std::string tail;  // after its last
    };
    struct Worker {
        ReadingCounts counts;
        LineReading line;
    };

    ReadingEncoding m_encoding = ReadingEncoding::kUtf8;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::mutex m_lock;  // for m_ends
    std::map<uint64_t, Ends> m_ends;
    ReadingCounts m_total;
};
