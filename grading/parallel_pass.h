// ParallelPass: the grading pass of a whole text, on helper threads when it
// is given some.
//
// The text is cut into pieces, one for each block of the reader, just after
// the block's last byte that is neither a letter nor a space, so that no word
// and no run of spaces goes on from one piece into the next and each piece is
// graded as if it stood alone (what follows the cut begins the next piece).
// Pieces as large as that are few enough that handing them on costs little,
// even on a machine busy with other work, where a thread that waits for a
// piece may then wait for a processor too. The helpers take
// the pieces in turn, each with a GradingPass of its own, and the pages of
// the pieces go to the page file in the order of the text, each as soon as
// all before it are written: the page is byte for byte what one pass over the
// whole text writes. A few pieces are in flight at a time, so memory is
// bounded by the piece size, not the text. The helpers share one word table,
// so a word is graded once, by the first helper that meets it; each counts
// the words it meets on its own, and the counts are added up at the end.
//
// A run of letters or spaces longer than kLongestCut (no place to cut it) is
// left to one pass on the calling thread, from there to the end of the text.
// With no helpers, or where the program has no threads, that pass grades
// all of the text, writing the page as it goes.
//
// Where the system starts fewer threads than asked (it has none left, or a
// browser page has none to give), the crew works with those it has: with no
// writer thread the helper that finishes the oldest piece writes the pages
// that are ready, and with no helper the calling thread grades the pieces
// itself. The page is the same in every case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "grading/found_words.h"
#include "grading/page_copy.h"
#include "grading/grading_pass.h"
#include "grading/page_buffer.h"
#include "grading/piece_reading.h"
#include "grading/word_table.h"
#include "text/string_list.h"
#include "text/text_file.h"

// Where the crew meets the system, for a test to stand in for it: whether a
// thread may start (as if the system refused it; then the crew goes on as
// when std::thread fails), and a pause of a helper just before it grades a
// piece (as a machine busy with other work takes its processor away). Empty,
// each start is tried and no helper pauses.
struct CrewHooks {
    enum Thread { kWriter, kHelper };
    std::function<bool(Thread thread)> mayStart;
    std::function<void(uint64_t piece)> beforeGrading;  // on the helper's thread; pieces from 0
    // The most bytes of a piece: a reader's block is cut into pieces this
    // small, so that a short text is cut in many places (0: a block).
    size_t pieceBytes = 0;
};

class ParallelPass {
public:
    // `helpers`: how many threads at most grade beside the calling one; with 0
    // the calling thread grades the text alone. `counting`: whether the
    // found words' counts, and how the other words were written, are wanted
    // (else they are 0).
    ParallelPass(const SortedStringList& level4, const SortedStringList& level6, unsigned helpers,
                 bool counting = true);
    ~ParallelPass();
    ParallelPass(const ParallelPass&) = delete;
    ParallelPass& operator=(const ParallelPass&) = delete;

    // Before run(): how the crew starts its threads.
    void setHooks(CrewHooks hooks) { m_hooks = std::move(hooks); }
    // Before run(): a reading that is handed each piece as it is graded, on
    // the thread that grades it (null: none). It must outlive run().
    void setReading(const PieceReading* reading) { m_reading = reading; }
    // Before run(): a second page made of the page, piece by piece on the
    // threads that grade (null: none). It must outlive run() and the page's
    // writer, which may hand it the page's last bytes when it is closed.
    void setPageCopy(PageCopy* copy) { m_copy = copy; }

    // Grades the whole input, the page going to `page`; false when reading
    // failed. Every helper has ended when it returns.
    bool run(TextReader& input, TextWriter& page);

    // After run(): the distinct words of one class, in
    // ascending byte order with their counts, handed over once; the views are
    // valid while the pass lives.
    std::vector<WordView> takeFoundWords(int wordClass) { return m_found.take(wordClass); }
    // After run(): the bytes of the text as read (CR LF as one, up to a 0x1A).
    uint64_t bytesRead() const { return m_bytesRead; }

    // As many helpers as the process may use processors, up to kMostHelpers;
    // none on one processor. The calling thread mostly waits for the reads
    // and the writer for the disk, so on two processors two helpers keep both
    // busy where one left a processor idle most of the time.
    static unsigned helpersOfMachine();

    // Whether `helpers` with the calling thread and a writer would be twice
    // the processors or more, as the four of them on two. Then no writer
    // thread is started: the helper that grades the oldest piece writes the
    // pages that are ready, its own while it is in its processor's cache
    // (on two processors the writer thread cost a sixth of the run's
    // processor time in waking, in moving threads between the processors,
    // and in the pages it copied from the other processor's cache).
    static bool crowds(unsigned helpers);

    // The pieces that may be in flight with `helpers`: at first, and at most,
    // when the oldest piece is still being graded while every later one is
    // done and a helper waits for work (a slow piece holds up the rest).
    static size_t firstPiecesInFlight(unsigned helpers) { return 2 * size_t(helpers) + 2; }
    static size_t mostPiecesInFlight(unsigned helpers) { return 4 * size_t(helpers) + 2; }

    static constexpr size_t kLongestCut = 16 << 20;
    // Past six, more helpers gain a long text nothing here (the writing of
    // the page is what is left), and each costs memory: its counts and two
    // pieces in flight.
    static constexpr unsigned kMostHelpers = 6;

private:
    struct Piece;
    struct Crew;

    bool runInTurn(TextReader& input, TextWriter& page, const unsigned char* data, size_t size,
                   bool startsSentence);
    bool nextBlock(TextReader& input, const unsigned char*& data, size_t& size);
    void startReading(const unsigned char* head, size_t size);
    void takeInTurn(const unsigned char* data, size_t size);
    void sortFoundWords();

    const SortedStringList& m_level4;
    const SortedStringList& m_level6;
    unsigned m_helpers;
    bool m_counting;
    CrewHooks m_hooks;
    const PieceReading* m_reading = nullptr;
    PageCopy* m_copy = nullptr;
    bool m_readingStarted = false;
    uint64_t m_piecesRead = 0;  // by the calling thread's own pass, after the crew's
    // The rest of a block that the hooks cut into small pieces.
    const unsigned char* m_rest = nullptr;
    size_t m_restSize = 0;
    WordTable m_words;  // before the crew: its passes point to it
    std::unique_ptr<Crew> m_crew;            // while the text is graded
    std::unique_ptr<GradingPass> m_inTurn;  // the pass on the calling thread, if it graded, likewise
    FoundWords m_found;
    uint64_t m_bytesRead = 0;
};
