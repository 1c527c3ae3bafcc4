// The cost of moving the bytes of one grading run and nothing else: reads the
// input in the blocks lexorin's reader reads (unbuffered, its block size, no
// line ends translated) and writes as many bytes to each output as lexorin
// wrote there, through lexorin's own writer and the way lexorin does: the
// outputs are created empty first, as the start-up check leaves them, the page
// is written while the input is read, and the found-word files at the end.
// The benchmark sets lexorin's time against this.
//
//   lexorin_floor INPUT LEVEL4 BYTES LEVEL6 BYTES OTHER BYTES PAGE BYTES
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/text_file.h"

namespace {

const int kOutputs = 4;
const int kPage = 3;

// Writes `bytes` bytes of `block` to the file, in pieces of the block's size at most.
void writeBytes(TextWriter& file, const std::vector<char>& block, unsigned long long bytes) {
    while (bytes) {
        size_t n = bytes < block.size() ? static_cast<size_t>(bytes) : block.size();
        file.writeRaw(block.data(), n);
        bytes -= n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 + 2 * kOutputs) {
        std::fprintf(stderr, "usage: lexorin_floor INPUT LEVEL4 BYTES LEVEL6 BYTES OTHER BYTES PAGE BYTES\n");
        return 2;
    }
    unsigned long long sizes[kOutputs];
    TextWriter outputs[kOutputs];
    for (int k = 0; k < kOutputs; ++k) {
        const char* path = argv[2 + 2 * k];
        sizes[k] = std::strtoull(argv[3 + 2 * k], nullptr, 10);
        std::FILE* created = std::fopen(path, "a");
        if (created) std::fclose(created);
        if (!outputs[k].open(path)) {
            std::fprintf(stderr, "lexorin_floor: cannot open %s\n", path);
            return 1;
        }
    }
    struct stat info;
    if (stat(argv[1], &info) != 0) {
        std::fprintf(stderr, "lexorin_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    std::FILE* input = std::fopen(argv[1], "rb");
    if (!input) {
        std::fprintf(stderr, "lexorin_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    std::setvbuf(input, nullptr, _IONBF, 0);
    std::vector<unsigned char> raw(TextReader::kBlockSize);

    // The page goes out in step with the reading, as lexorin writes it.
    std::vector<char> block(TextWriter::kBufferSize, 'x');
    unsigned long long inputBytes = info.st_size > 0 ? static_cast<unsigned long long>(info.st_size) : 1;
    unsigned long long read = 0, pageWritten = 0;
    for (;;) {
        size_t size = std::fread(raw.data(), 1, raw.size(), input);
        if (size == 0) break;
        read += size;
        unsigned long long due = static_cast<unsigned long long>(
            static_cast<double>(sizes[kPage]) * static_cast<double>(read) / static_cast<double>(inputBytes));
        if (due > sizes[kPage]) due = sizes[kPage];
        writeBytes(outputs[kPage], block, due - pageWritten);
        pageWritten = due;
    }
    bool failed = std::ferror(input) != 0;
    std::fclose(input);
    writeBytes(outputs[kPage], block, sizes[kPage] - pageWritten);
    for (int k = 0; k < kPage; ++k) writeBytes(outputs[k], block, sizes[k]);
    for (int k = 0; k < kOutputs; ++k) failed = !outputs[k].close() || failed;
    if (failed) {
        std::fprintf(stderr, "lexorin_floor: a read or a write failed\n");
        return 1;
    }
    return 0;
}
