#include "grading/grade_text.h"

#include <cstring>
#include <string>
#include <vector>

#include "grading/parallel_pass.h"
#include "os/file_identity.h"
#include "text/builtins.h"
#include "text/guarded_files.h"
#include "text/text_file.h"

namespace {

const int kClassicOutputs = 4;  // level-4, level-6, other, HTML
const int kHtml = 3;
const int kCounted = kClassicOutputs;  // a counted output
const int kWords = kCounted + 1;       // its words to teach
const int kMostOutputs = kWords + 1;

// Whether any output is the input file, a word-list file or the same file as
// an earlier output, asked of the file system before anything is created or
// truncated.
bool outputsClash(const TextReader& input, const char* const* outputs, int count, const WordListFiles& listFiles) {
    FileIdentity seen[1 + kMostOutputs];
    int known = 0;
    if (identifyOpenFile(input.file(), seen[known])) ++known;
    for (int k = 0; k < count; ++k) {
        FileIdentity id;
        if (!outputs[k] || !identifyPath(outputs[k], id)) continue;  // none, or it does not exist yet
        if (listFiles.holds(id)) return true;
        for (int j = 0; j < known; ++j)
            if (seen[j] == id) return true;
        seen[known++] = id;
    }
    return false;
}

bool closeAll(TextWriter* outputs, int count) {
    bool written = true;
    for (int k = 0; k < count; ++k)
        if (outputs[k].isOpen() && !outputs[k].close()) written = false;
    return written;
}

// One word a line. The words are letters only, so a line goes straight into
// the writer's buffer with its CR LF. In byte order the words lie anywhere in
// the table's memory: each is asked for some words ahead.
void writeFoundWords(TextWriter& file, const std::vector<WordView>& words) {
    const size_t kAhead = 16;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k + kAhead < words.size()) prefetchForReading(words[k + kAhead].bytes);
        const WordView& word = words[k];
        if (word.length + 2 > TextWriter::kBufferSize) {
            file.write(word.bytes, word.length);
            file.put('\n');
            continue;
        }
        char* line = file.room(word.length + 2);
        std::memcpy(line, word.bytes, word.length);
        line[word.length] = '\r';
        line[word.length + 1] = '\n';
        file.commit(line + word.length + 2);
    }
}

}  // namespace

bool readTextAgain(const char* path, bool textOnly, const FileIdentity* graded,
                   const std::function<bool(const unsigned char* bytes, size_t size)>& take) {
    TextReader input;
    FileIdentity now;
    if (!input.open(path) || !identifyOpenFile(input.file(), now) || (graded && !(now == *graded))) return false;
    const unsigned char* head;
    size_t headSize = input.head(head, kKindHeadSize);
    TextKind kind = textKindOf(head, headSize);
    if (textOnly && isZipKind(kind)) kind = input.readDocument(kind);
    if (textOnly && isNoText(kind)) return false;
    if (isUtf16(kind)) input.readUtf16(kind == TextKind::kUtf16Be);
    const unsigned char* data;
    size_t size;
    while (input.nextBlock(data, size))
        if (!take(data, size)) return true;
    return !input.failed();
}

GradeResult gradeText(const char* inputPath, const char* level4OutPath, const char* level6OutPath,
                      const char* otherOutPath, const char* htmlOutPath,
                      const SortedStringList& level4List, const SortedStringList& level6List,
                      const WordListFiles& listFiles) {
    return gradeText(inputPath, level4OutPath, level6OutPath, otherOutPath, htmlOutPath, level4List,
                     level6List, listFiles, nullptr, kHelpersOfMachine);
}

GradeResult gradeText(const char* inputPath, const char* level4OutPath, const char* level6OutPath,
                      const char* otherOutPath, const char* htmlOutPath,
                      const SortedStringList& level4List, const SortedStringList& level6List,
                      const WordListFiles& listFiles, const CountedOutput* counted, unsigned helpers,
                      InputRule* rule) {
    TextReader input;
    if (!input.open(inputPath)) return kGradeInputFailed;
    const unsigned char* head;
    size_t headSize = input.head(head, kKindHeadSize);
    TextKind kind = textKindOf(head, headSize);
    // Where only text is graded, a zip that is a Word document is graded as its text.
    if (rule && rule->textOnly && isZipKind(kind)) kind = input.readDocument(kind);
    if (rule) rule->kind = kind;
    if (rule && rule->textOnly && isNoText(kind)) return kGradeInputFailed;
    if (isUtf16(kind)) input.readUtf16(kind == TextKind::kUtf16Be);

    const char* paths[kMostOutputs] = {level4OutPath, level6OutPath, otherOutPath, htmlOutPath,
                                       counted ? counted->path : nullptr,
                                       counted && counted->words ? counted->wordsPath : nullptr};
    // Without a path the counts are only handed over: there is no fifth file.
    const int outputCount = kMostOutputs;
    if (outputsClash(input, paths, outputCount, listFiles)) return kGradeOutputFailed;

    // Two outputs that did not exist yet can still be one file under two
    // spellings; that shows only once the first has been created.
    TextWriter outputs[kMostOutputs];
    FileIdentity opened[kMostOutputs];
    bool known[kMostOutputs] = {};
    for (int k = 0; k < outputCount; ++k) {
        if (k >= kCounted && !paths[k]) continue;
        bool clash = false;
        bool made = k == kCounted ? counted->made : k > kCounted ? counted->wordsMade : rule && rule->outputsMade;
        bool open = made ? outputs[k].openMade(paths[k]) : outputs[k].open(paths[k]);
        if (open && identifyOpenFile(outputs[k].file(), opened[k])) {
            known[k] = true;
            for (int j = 0; j < k; ++j) clash = clash || (known[j] && opened[j] == opened[k]);
        }
        if (!outputs[k].isOpen() || clash) {
            closeAll(outputs, outputCount);
            return kGradeOutputFailed;
        }
    }

    TextWriter& countedFile = outputs[kCounted];
    bool counting = counted && counted->path;  // into a file of its own
    if (counting && counted->begin) counted->begin(countedFile);
    std::unique_ptr<PageCopy> pageCopy;  // outlives the page's writer, which hands it the last bytes
    if (counting && counted->pageCopy) pageCopy = counted->pageCopy(countedFile);
    if (counting && counted->page && !pageCopy)
        outputs[kHtml].copyTo([counted, &countedFile](const char* bytes, size_t size) {
            counted->page(countedFile, bytes, size);
        });

    if (helpers == kHelpersOfMachine) helpers = ParallelPass::helpersOfMachine();
    // The found words' counts go only to a counted output, and only when no
    // reading of its own gives it the words.
    bool reading = counted && counted->reading;
    ParallelPass pass(level4List, level6List, helpers, counted && (counted->write || counted->words) && !reading);
    if (reading) pass.setReading(&counted->reading);
    pass.setPageCopy(pageCopy.get());
    if (!pass.run(input, outputs[kHtml])) {
        closeAll(outputs, outputCount);
        return kGradeInputFailed;
    }
    FileIdentity graded;
    bool again = identifyOpenFile(input.file(), graded);
    input.close();

    TextCounts counts;
    counts.bytes = pass.bytesRead();
    if (again) {
        bool textOnly = rule && rule->textOnly;
        counts.readAgain = [inputPath, graded, textOnly](const std::function<bool(const unsigned char*, size_t)>& take) {
            return readTextAgain(inputPath, textOnly, &graded, take);
        };
    }
    counts.level6 = &level6List;
    for (int wordClass : {kLevel4, kLevel6, kOther}) {
        counts.words[wordClass] = pass.takeFoundWords(wordClass);
        writeFoundWords(outputs[wordClass], counts.words[wordClass]);
    }
    bool written = outputs[kHtml].close();
    if (reading) counted->reading.finish(counts, level4List, level6List);
    if (counted && counted->write && !counted->write(countedFile, counts)) written = false;
    if (paths[kWords] && !counted->words(outputs[kWords], counts)) written = false;
    written = closeAll(outputs, outputCount) && written;
    return written ? kGradeDone : kGradeWriteFailed;
}
