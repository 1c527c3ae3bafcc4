// The grading pass on arbitrary input bytes against two small lists. The run
// always completes; every line end on disk is CR LF; the page, read back, is
// exactly the input as read in text mode (a UTF-16 input as its UTF-8 text),
// each word in its class's markup; and
// the three found-word files together hold each distinct lower-cased word of
// that text once, in the file of its class, in ascending byte order. Graded
// on the calling thread alone, every output is the same.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "grading/grade_text.h"
#include "grading/listed_word.h"
#include "tests/reference_model.h"
#include "text/text_decoding.h"
#include "text/guarded_files.h"

namespace {

// Words that the suffix rules reach from many directions, and a few odd entries
// as a word-list file may hold them.
const char* const kLevel4Words[] = {"", "act", "big", "book", "box", "cat", "die", "go", "happy",
                                    "knife", "leaf", "lie", "make", "play", "quick", "read",
                                    "run", "see", "stop", "study", "teach", "visit", "Cat", "cat "};
const char* const kLevel6Words[] = {"", "a", "abandon", "actor", "is", "king", "leave", "on",
                                    "book", "s", "ye", "zz"};

struct Lists {
    SortedStringList level4;
    SortedStringList level6;
    Lists() {
        for (const char* word : kLevel4Words) level4.insertSorted(word);
        for (const char* word : kLevel6Words) level6.insertSorted(word);
    }
};

// The bytes the pass grades: a file with a UTF-16 mark as its UTF-8 text,
// decoded in one piece (the reader decodes it block by block), any other as it is.
std::string gradedBytes(const uint8_t* data, size_t size) {
    TextKind kind = textKindOf(data, size < kKindHeadSize ? size : kKindHeadSize);
    if (!isUtf16(kind)) return std::string(reinterpret_cast<const char*>(data), size);
    Utf16Decoder decoder(kind == TextKind::kUtf16Be);
    std::string out(Utf16Decoder::mostOut(size) + 8, '\0');
    unsigned char* at = reinterpret_cast<unsigned char*>(&out[0]);
    size_t n = decoder.decode(data, size, at);
    n += decoder.finish(at + n);
    out.resize(n);
    return out;
}

std::string written(const MemoryFile& file) {
    std::string out;
    FUZZ_CHECK(reference::undoLineEnds(file.bytes(), out));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Lists lists;
    static MemoryFile input, level4, level6, other, page;
    input.setBytes(data, size);
    for (MemoryFile* output : {&level4, &level6, &other, &page}) output->setBytes("stale");

    FUZZ_CHECK(gradeText(input.path(), level4.path(), level6.path(), other.path(), page.path(),
                         lists.level4, lists.level6, WordListFiles()) == kGradeDone);

    std::string text = reference::readInTextMode(gradedBytes(data, size));
    reference::DecodedPage decoded = reference::decodePage(written(page));
    if (!decoded.wellFormed) std::fprintf(stderr, "page: %s\n", decoded.problem.c_str());
    FUZZ_CHECK(decoded.wellFormed);
    FUZZ_CHECK(decoded.text == text);

    // The class of each distinct word, from the found-word files.
    std::map<std::string, int> classOf;
    MemoryFile* files[] = {&level4, &level6, &other};
    for (int wordClass = 0; wordClass < 3; ++wordClass) {
        std::vector<std::string> lines;
        FUZZ_CHECK(reference::splitLines(written(*files[wordClass]), lines));
        for (size_t i = 0; i < lines.size(); ++i) {
            FUZZ_CHECK(i == 0 || lines[i - 1] < lines[i]);
            FUZZ_CHECK(classOf.emplace(lines[i], wordClass).second);
        }
    }
    std::set<std::string> words = reference::distinctLowerWords(text);
    FUZZ_CHECK(classOf.size() == words.size());
    for (const auto& found : classOf) {
        FUZZ_CHECK(words.count(found.first) == 1);
        const char* word = found.first.c_str();
        int expected = isListedWord(word, lists.level4) ? 0 : isListedWord(word, lists.level6) ? 1 : 2;
        FUZZ_CHECK(found.second == expected);
    }

    // The page marks every word as its file does, and its words are the text's.
    std::vector<std::string> runs = reference::letterRuns(text);
    FUZZ_CHECK(decoded.words.size() == runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(decoded.words[i].word == runs[i]);
        FUZZ_CHECK(static_cast<int>(decoded.words[i].pageClass) == classOf[reference::lowered(runs[i])]);
    }

    // The calling thread alone writes the same bytes as with helpers.
    static MemoryFile aloneLevel4, aloneLevel6, aloneOther, alonePage;
    for (MemoryFile* output : {&aloneLevel4, &aloneLevel6, &aloneOther, &alonePage}) output->setBytes("stale");
    FUZZ_CHECK(gradeText(input.path(), aloneLevel4.path(), aloneLevel6.path(), aloneOther.path(),
                         alonePage.path(), lists.level4, lists.level6, WordListFiles(), nullptr, 0) == kGradeDone);
    FUZZ_CHECK(aloneLevel4.bytes() == level4.bytes());
    FUZZ_CHECK(aloneLevel6.bytes() == level6.bytes());
    FUZZ_CHECK(aloneOther.bytes() == other.bytes());
    FUZZ_CHECK(alonePage.bytes() == page.bytes());
    return 0;
}
