// lexorin_corpus KIND SIZE OUTPUT [SOURCE...]: writes a benchmark text of
// exactly SIZE bytes (a number with an optional K, M or G, powers of 1024).
//   prose SIZE OUTPUT SOURCE...  the source files, concatenated and repeated
//   english SIZE OUTPUT          synthetic English, a million distinct words
//   gbk SIZE OUTPUT              Chinese in GBK with English words mixed in
// lexorin_corpus texts COUNT SIZE FOLDER SOURCE...: COUNT texts of SIZE bytes in
// all, of every kind, in FOLDER (made if missing); see bench/text_set.h.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/text_set.h"

namespace {

bool parseSize(const char* text, uint64_t& size) {
    char* end = nullptr;
    unsigned long long n = std::strtoull(text, &end, 10);
    if (end == text) return false;
    unsigned shift = 0;
    if (*end == 'K') shift = 10;
    if (*end == 'M') shift = 20;
    if (*end == 'G') shift = 30;
    if (shift) ++end;
    if (*end) return false;
    size = static_cast<uint64_t>(n) << shift;
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: lexorin_corpus prose|english|gbk SIZE OUTPUT [SOURCE...]\n"
                         "       lexorin_corpus texts COUNT SIZE FOLDER SOURCE...\n");
    return 2;
}

}  // namespace

int makeTextSet(int argc, char** argv) {
    uint64_t count = 0, size = 0;
    if (argc < 6 || !parseSize(argv[2], count) || !parseSize(argv[3], size)) return usage();
    std::string folder = argv[4];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "lexorin_corpus: cannot make the folder %s\n", argv[4]);
        return 1;
    }
    if (!writeTextSet(count, size, folder, std::vector<std::string>(argv + 5, argv + argc))) {
        std::fprintf(stderr, "lexorin_corpus: cannot write the texts into %s\n", argv[4]);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "texts") == 0) return makeTextSet(argc, argv);
    uint64_t size = 0;
    if (argc < 4 || !parseSize(argv[2], size)) return usage();
    const char* kind = argv[1];
    const char* output = argv[3];
    bool written = false;
    if (std::strcmp(kind, "prose") == 0) {
        ProseCorpus prose;
        if (!prose.load(std::vector<std::string>(argv + 4, argv + argc))) {
            std::fprintf(stderr, "lexorin_corpus: no source file could be read\n");
            return 1;
        }
        written = writeCorpus(prose, size, output);
    } else if (std::strcmp(kind, "english") == 0) {
        SyntheticEnglishCorpus english(1000000);
        written = writeCorpus(english, size, output);
    } else if (std::strcmp(kind, "gbk") == 0) {
        GbkChineseCorpus gbk;
        written = writeCorpus(gbk, size, output);
    } else {
        return usage();
    }
    if (!written) {
        std::fprintf(stderr, "lexorin_corpus: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
