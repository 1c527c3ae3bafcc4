// The cost of moving the bytes of one grading run and nothing else: reads the
// input as lexorin's reader does (unbuffered, in blocks of the reader's size)
// and writes as many bytes to each output as lexorin wrote there, in blocks of
// the writer's size. The benchmark sets lexorin's time against this one.
//
//   lexorin_floor INPUT OUTPUT BYTES [OUTPUT BYTES ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/text_file.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: lexorin_floor INPUT OUTPUT BYTES [OUTPUT BYTES ...]\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "lexorin_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    std::setvbuf(in, nullptr, _IONBF, 0);
    std::vector<char> block(TextReader::kBlockSize);
    for (;;) {
        size_t got = std::fread(block.data(), 1, block.size(), in);
        if (got < block.size()) break;
    }
    bool failed = std::ferror(in) != 0;
    std::fclose(in);

    std::vector<char> page(TextWriter::kBufferSize, 'x');
    for (int k = 2; k + 1 < argc; k += 2) {
        unsigned long long left = std::strtoull(argv[k + 1], nullptr, 10);
        std::FILE* out = std::fopen(argv[k], "wb");
        if (!out) {
            std::fprintf(stderr, "lexorin_floor: cannot open %s\n", argv[k]);
            return 1;
        }
        std::setvbuf(out, nullptr, _IONBF, 0);
        while (left && !failed) {
            size_t n = left < page.size() ? static_cast<size_t>(left) : page.size();
            failed = std::fwrite(page.data(), 1, n, out) != n;
            left -= n;
        }
        failed = std::fclose(out) != 0 || failed;
    }
    if (failed) {
        std::fprintf(stderr, "lexorin_floor: a read or a write failed\n");
        return 1;
    }
    return 0;
}
