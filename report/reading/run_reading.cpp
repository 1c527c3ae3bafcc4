/*
 * Hooks the reader's reading into a counted output through three callbacks: start creates it, read
 * feeds it pieces, and finish grades its words and points the output's counts at them.
 */
#include "report/reading/run_reading.h"

#include <memory>

#include "report/reading/read_words.h"
#include "report/reading/text_reading.h"

namespace {

// What the output's reading holds from the first piece until it is reported.
struct RunReading {
    std::unique_ptr<TextReading> reading;
    TextReadingResult result;
};

}  // namespace

void readAsReader(CountedOutput& output) {
    if (output.reading) return;  // reads already
    // The callbacks share ownership, so the graded words, which the counts only view, last as long
    // as any callback does.
    auto run = std::make_shared<RunReading>();
    output.reading.start = [run](unsigned workers, const unsigned char* head, size_t size) {
        run->reading.reset(new TextReading(workers));
        run->reading->start(head, size);
    };
    output.reading.read = [run](unsigned worker, uint64_t piece, const unsigned char* data, size_t size) {
        run->reading->read(worker, piece, data, size);
    };
    output.reading.finish = [run](TextCounts& counts, const SortedStringList& level4, const SortedStringList& level6) {
        if (!run->reading) run->reading.reset(new TextReading(1));  // an empty text
        run->reading->finish();
        run->result = gradeReading(run->reading->counts(), level4, level6, run->reading->workers());
        // The grading has emptied the word tables, so the reading can go; the result must stay.
        run->reading.reset();
        useReading(counts, run->result);
    };
}
