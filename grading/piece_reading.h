// A second reading of the text beside the grading (the profile's reading of
// words as a reader takes them), made in the same read of the file: each
// piece that a thread grades is handed to it on that thread, and once the
// pass is done the reading may give the run's counts words of its own.
// Empty functions: no such reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "grading/text_counts.h"
#include "text/string_list.h"

struct PieceReading {
    // On the calling thread, before any piece: how many threads may read at
    // once (numbered from 0), and the first bytes of the text.
    std::function<void(unsigned workers, const unsigned char* head, size_t size)> start;
    // Piece `piece` of the text (numbered from 0 in its order; together the
    // pieces are the text as read) on thread `worker`.
    std::function<void(unsigned worker, uint64_t piece, const unsigned char* data, size_t size)> read;
    // On the calling thread, once every piece is read and the pass is done.
    std::function<void(TextCounts& counts, const SortedStringList& level4, const SortedStringList& level6)> finish;

    explicit operator bool() const { return static_cast<bool>(read); }
};
