// The text-mode reader on arbitrary file bytes: read byte by byte, by blocks,
// by lines and by a mix of the three, it gives the same bytes as the plain
// reference translation, and ends cleanly.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tests/reference_model.h"
#include "text/text_file.h"

namespace {

std::string readByBytes(const char* path) {
    TextReader reader;
    FUZZ_CHECK(reader.open(path));
    std::string out;
    out.reserve(TextReader::kBlockSize + 8192);
    for (int b; (b = reader.get()) >= 0;) out += static_cast<char>(b);
    FUZZ_CHECK(reader.atEnd() && !reader.failed());
    FUZZ_CHECK(reader.get() == -1);
    return out;
}

std::string readByBlocks(const char* path) {
    TextReader reader;
    FUZZ_CHECK(reader.open(path));
    std::string out;
    const unsigned char* data;
    size_t size;
    while (reader.nextBlock(data, size)) {
        FUZZ_CHECK(size > 0);
        out.append(reinterpret_cast<const char*>(data), size);
    }
    FUZZ_CHECK(reader.atEnd() && !reader.failed());
    FUZZ_CHECK(!reader.nextBlock(data, size));
    return out;
}

// A line holds no byte after its LF and no more than room bytes. A NUL inside a
// line cannot be told from the terminator, so lines compare as C texts.
void checkLines(const char* path, const std::string& expected, int room) {
    TextReader reader;
    FUZZ_CHECK(reader.open(path));
    std::string line(static_cast<size_t>(room) + 1, '\0');
    for (const std::string& piece : reference::linePieces(expected, static_cast<size_t>(room))) {
        FUZZ_CHECK(!reader.atEnd());
        FUZZ_CHECK(reader.readLine(&line[0], room + 1));
        FUZZ_CHECK(std::strcmp(line.c_str(), piece.c_str()) == 0);
    }
    FUZZ_CHECK(!reader.readLine(&line[0], room + 1));
    FUZZ_CHECK(reader.atEnd());
}

// Takes single bytes and blocks in turns that the pattern's bits choose.
std::string readMixed(const char* path, unsigned pattern) {
    TextReader reader;
    FUZZ_CHECK(reader.open(path));
    std::string out;
    for (unsigned turn = 0;; ++turn) {
        if (pattern >> (turn % 8) & 1) {
            const unsigned char* data;
            size_t size;
            if (!reader.nextBlock(data, size)) break;
            out.append(reinterpret_cast<const char*>(data), size);
        } else {
            int b = reader.get();
            if (b < 0) break;
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte shapes the run. From 0xF0 up it puts the rest of the bytes
    // just before the end of the reader's first block, so that CR LF pairs, lone
    // CRs and 0x1A meet the block boundary; those runs are slow, so they are kept
    // to the two main ways of reading. Below, its bits choose the line room and
    // the mix of reads.
    unsigned shape = data[0];
    bool padded = shape >= 0xF0;
    std::string raw;
    if (padded) raw.assign(TextReader::kBlockSize - (shape & 0x07), 'a');
    raw.append(reinterpret_cast<const char*>(data + 1), size - 1);

    static MemoryFile file;
    file.setBytes(raw);
    std::string expected = reference::readInTextMode(raw);

    FUZZ_CHECK(readByBytes(file.path()) == expected);
    FUZZ_CHECK(readByBlocks(file.path()) == expected);
    if (padded) return 0;
    FUZZ_CHECK(readMixed(file.path(), shape * 37u) == expected);
    checkLines(file.path(), expected, 1 + static_cast<int>(shape & 0x1F));
    return 0;
}
