// The grading pass: one reading of the input text gives the HTML page and the
// three found-word files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "grading/page_copy.h"
#include "grading/piece_reading.h"
#include "grading/text_counts.h"
#include "text/string_list.h"
#include "text/text_decoding.h"
#include "text/text_file.h"

class WordListFiles;  // text/guarded_files.h

typedef int GradeResult;

const GradeResult kGradeDone = 0;
const GradeResult kGradeInputFailed = 1;   // the input cannot be opened or read
const GradeResult kGradeOutputFailed = 2;  // an output cannot be opened, or is the input
const GradeResult kGradeWriteFailed = 3;   // an output could not be written in full

// Words are the runs of ASCII letters. Each is graded in lower case: a level-4
// word when isListedWord accepts it with level4List, else a level-6 word when it
// accepts it with level6List, else an other word. The page transcribes the text
// with HTML escapes and each word in its class's markup; each found-word file
// holds the distinct words of its class, one per line, in ascending byte order.
// All files are text-mode streams: lines end in CR LF on disk.
//
// Outputs are opened in the order of the parameters. Before any is created or
// truncated, an output that is the input file itself, one of `listFiles` (the
// files the lists were loaded from: every run after would grade against a
// damaged list), or the same file as an earlier output, is refused with
// kGradeOutputFailed and nothing is touched.
//
// A long text is graded on up to `helpers` threads beside the calling one
// (kHelpersOfMachine: ParallelPass::helpersOfMachine()); the result
// and every byte written are the same for any number, and gradeText returns
// only when every thread has ended and every file is closed. With 0 the
// calling thread does all, as a caller that grades many texts at once wants
// (the overload with a counted output takes the number).
const unsigned kHelpersOfMachine = ~0u;
GradeResult gradeText(const char* inputPath, const char* level4OutPath, const char* level6OutPath,
                      const char* otherOutPath, const char* htmlOutPath,
                      const SortedStringList& level4List, const SortedStringList& level6List,
                      const WordListFiles& listFiles);

// An output beside the four, made from what the run counted (a profile
// report). It is checked and opened after the four, as one more of them, so
// the same refusals hold for it. `begin`, when set, is called once all files
// are open, before the text is read; `page`, when set, is handed every byte of
// the HTML page as it goes to its file. Once the page is closed, `write` is
// given what the pass counted, and gives false when the output could not be
// made; that, like a write that fails, makes the run kGradeWriteFailed. With
// a null path there is no file: `write` is handed an unopened writer and only
// takes the counts (a run over many texts keeps them for one report of all);
// `begin` and `page` are then not called.
//
// `wordsPath`, when set with `words`, is one more file, checked and opened
// after that one: `words` writes into it what the run counted (the words to
// teach), whether or not `path` is set.
struct CountedOutput {
    const char* path = nullptr;
    std::function<void(TextWriter& file)> begin;
    std::function<void(TextWriter& file, const char* bytes, size_t size)> page;
    // Instead of `page`: a copy of the page made piece by piece on the
    // threads that grade (grading/page_copy.h), that writes into `file`;
    // called once all files are open, after `begin`.
    std::function<std::unique_ptr<PageCopy>(TextWriter& file)> pageCopy;
    std::function<bool(TextWriter& file, const TextCounts& counts)> write;
    const char* wordsPath = nullptr;
    std::function<bool(TextWriter& file, const TextCounts& counts)> words;
    // `path` (`made`) and `wordsPath` (`wordsMade`) are files made empty for
    // this pass (temporary files): opened as they are, never created and
    // never through a link (as InputRule::outputsMade). Not so for a pipe or
    // a device that the user named: that is opened as the classic outputs are.
    bool made = false;
    bool wordsMade = false;
    // A reading of the text beside the grading, whose words the counts then
    // hold instead of the pass's (report/reading/run_reading.h); empty: none.
    PieceReading reading;
};

// What a run asks of its input, and what its first bytes showed. Every run
// reads a text that starts with a UTF-16 byte order mark as its UTF-8 text
// (the mark becomes UTF-8's, so the page says it is UTF-8); any other input
// is graded as its bytes, as the classic run grades any file. With
// `textOnly` (the report and many-texts modes), an input that is plainly no
// text (isNoText of its kind) ends the run with kGradeInputFailed before any
// output is touched.
struct InputRule {
    bool textOnly = false;
    TextKind kind = TextKind::kBytes;  // set by the run once the input is open
    // The four outputs are files made empty for this pass (temporary files):
    // they are opened as they are and never created, so that one removed
    // meanwhile (by an interruption) is not made again, and never through a
    // link, so that one put under a temporary name meanwhile is not followed.
    bool outputsMade = false;
};

// The text at `path` read once more as gradeText reads it (`textOnly`: as
// under InputRule::textOnly), handed to `take` a block at a time until it
// ends or `take` gives false. False when it cannot be read, is no regular
// file (a pipe cannot be read twice), or is not the file `graded` (when set).
struct FileIdentity;
bool readTextAgain(const char* path, bool textOnly, const FileIdentity* graded,
                   const std::function<bool(const unsigned char* bytes, size_t size)>& take);

// gradeText with a counted output too (`counted` may be null), on up to
// `helpers` threads beside the calling one, under `rule` (null: none).
GradeResult gradeText(const char* inputPath, const char* level4OutPath, const char* level6OutPath,
                      const char* otherOutPath, const char* htmlOutPath,
                      const SortedStringList& level4List, const SortedStringList& level6List,
                      const WordListFiles& listFiles, const CountedOutput* counted,
                      unsigned helpers = kHelpersOfMachine, InputRule* rule = nullptr);
