// ParallelPass: the grading pass on several threads, for a long text.
//
// The text is cut into pieces just after a byte that is neither a letter nor
// a space, so that no word and no run of spaces is split between two pieces
// and each piece is graded as if it stood alone. Threads take the pieces in
// turn, each with a GradingPass of its own, and the pages of the pieces go to
// the page file in the order of the text: the page is byte for byte what one
// pass over the whole text writes. Each thread keeps its own word table, so a
// word is graded once by every thread that meets it; the found words of all
// tables are merged at the end.
//
// A run of letters or spaces longer than kLongestCut (no place to cut it) is
// left to one pass on the calling thread, from there to the end of the text.
// Where the C++ library has no threads, that pass does all of the text.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "grading/grading_pass.h"
#include "grading/word_table.h"
#include "text/string_list.h"
#include "text/text_file.h"

class ParallelPass {
public:
    // `threads` 0: as many as the machine has cores to spare, up to 4.
    ParallelPass(const SortedStringList& level4, const SortedStringList& level6, unsigned threads = 0);
    ~ParallelPass();
    ParallelPass(const ParallelPass&) = delete;
    ParallelPass& operator=(const ParallelPass&) = delete;

    // Grades the whole input, the page going to `page`; false when reading failed.
    bool run(TextReader& input, TextWriter& page);

    // After run(): the distinct words of one class, over all the tables, in
    // ascending byte order.
    std::vector<WordView> foundWords(int wordClass) const;

    static const size_t kLongestCut = 16 << 20;

private:
    struct Piece;
    struct Crew;

    bool runInTurn(TextReader& input, TextWriter& page, const unsigned char* data, size_t size);
    void sortFoundWords();

    const SortedStringList& m_level4;
    const SortedStringList& m_level6;
    unsigned m_threads;
    std::unique_ptr<Crew> m_crew;
    PageBuffer m_page;                           // for the pass on the calling thread
    std::unique_ptr<GradingPass> m_inTurn;
    std::vector<std::vector<std::vector<WordView>>> m_sorted;  // by table, then by class
};
