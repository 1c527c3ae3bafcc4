/*
 * Checks the text-mode translation of the reader and the writer by comparing bytes on disk with
 * text spelled out by hand. On reading, CR LF becomes LF, a lone CR stays and 0x1A ends the input;
 * on writing, an LF of the text is stored as CR LF. Many inputs are sized from the block and
 * buffer constants so that a line end falls across a boundary. The translation cases are read both
 * by bytes and by blocks, which must agree. A writer is closed before its file is read back, since
 * its buffer may still hold bytes.
 */
#include "text/text_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/test_files.h"

namespace {

// Also checks the state after the last byte: atEnd is true and a further get gives -1 again. The
// failed flag is handed out on request, because the reader is gone when the function returns.
std::string readAllByBytes(const std::string& path, bool* failed = nullptr) {
    TextReader reader;
    EXPECT_TRUE(reader.open(path.c_str()));
    std::string out;
    // Bytes come back as 0 to 255 and only the end is negative, so a 0xFF in the text does not
    // stop the loop.
    for (int b; (b = reader.get()) >= 0;) out += static_cast<char>(b);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.get(), -1);
    if (failed) *failed = reader.failed();
    return out;
}

std::string readAllByBlocks(const std::string& path) {
    TextReader reader;
    EXPECT_TRUE(reader.open(path.c_str()));
    std::string out;
    const unsigned char* data;
    size_t size;
    while (reader.nextBlock(data, size)) out.append(reinterpret_cast<const char*>(data), size);
    return out;
}

TEST(TextReader, TranslatesLikeTextMode) {
    const size_t block = TextReader::kBlockSize;
    // One byte short of a block, so the byte put after it is the block's last: in fill + "\r\nz"
    // the CR ends the first block and the LF starts the second.
    std::string fill(block - 1, 'a');
    // Line ends of every kind at every place of a run of bytes moved
    // together: CR LF, a lone CR, CR CR LF and CR LF CR LF, each after 0 to
    // 40 other bytes.
    std::string mixedRaw, mixedRead;
    // For k = 2 the raw bytes are "cc\r\ncc\rcc\r\r\ncc\r\n\r\n" and the text is
    // "cc\ncc\rcc\r\ncc\n\n": a CR goes only when an LF follows it directly.
    for (size_t k = 0; k <= 40; ++k) {
        std::string before(k, static_cast<char>('a' + k % 26));
        mixedRaw += before + "\r\n" + before + "\r" + before + "\r\r\n" + before + "\r\n\r\n";
        mixedRead += before + "\n" + before + "\r" + before + "\r\n" + before + "\n\n";
    }
    // mixedRaw is 3690 bytes long (4k + 10 for each k from 0 to 40). Rows that cut fill by that
    // size need a block longer than this, or substr throws. The last row makes exactly one block:
    // block - 21 letters, 10 CRs, an LF and 10 CRs.
    struct Case {
        const char* name;
        std::string raw;
        std::string read;
    } cases[] = {
        {"empty", "", ""},
        {"CR LF", "a\r\nb\r\n", "a\nb\n"},
        {"CR CR LF", "a\r\r\nb", "a\r\nb"},
        {"lone CR", "a\rb\r", "a\rb\r"},
        {"LF CR", "\n\r", "\n\r"},
        {"0x1A ends the input", "ab\x1A" "cd\r\n", "ab"},
        {"0x1A first", "\x1A" "abc", ""},
        {"CR before 0x1A stays", "a\r\x1A\n", "a\r"},
        {"NUL and high bytes pass", std::string("a\0\xff\xb0", 4), std::string("a\0\xff\xb0", 4)},
        {"CR LF split across blocks", fill + "\r\nz", fill + "\nz"},
        {"lone CR at a block's end", fill + "\rz", fill + "\rz"},
        {"CR CR at a block's end", fill.substr(1) + "\r\r\nz", fill.substr(1) + "\r\nz"},
        {"CR ending the file at a block's end", fill + "\r", fill + "\r"},
        {"0x1A just after a block", fill + "\r\x1A" "zz", fill + "\r"},
        {"several blocks", std::string(3 * block + 5, 'q') + "\r\n", std::string(3 * block + 5, 'q') + "\n"},
        {"line ends at every place", mixedRaw, mixedRead},
        {"line ends at every place, then a CR LF across blocks", fill.substr(mixedRaw.size()) + mixedRaw + "\r\nz",
         fill.substr(mixedRaw.size()) + mixedRead + "\nz"},
        {"the CRs of a block's last bytes", fill.substr(20) + std::string(10, '\r') + "\n" + std::string(10, '\r'),
         fill.substr(20) + std::string(9, '\r') + "\n" + std::string(10, '\r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeBytes(dir.file("in"), c.raw);
        // Starts as true, so the check below holds only if the helper has really stored the
        // reader's answer.
        bool failed = true;
        EXPECT_EQ(readAllByBytes(dir.file("in"), &failed), c.read);
        EXPECT_FALSE(failed);
        EXPECT_EQ(readAllByBlocks(dir.file("in")), c.read);
    }
}

TEST(TextReader, ReadLineStopsAfterLineFeedOrAtTheLimit) {
    ScratchDir dir;
    writeBytes(dir.file("in"), "ab\r\ncdefg\nh");
    TextReader reader;
    ASSERT_TRUE(reader.open(dir.file("in").c_str()));
    // Room for 3 characters and the closing NUL. The limit counts translated text: "ab\r\n" is 4
    // bytes on disk but fits as "ab\n", while "cdefg\n" comes in two parts, "cde" and "fg\n".
    char line[4];
    ASSERT_TRUE(reader.readLine(line, sizeof line));
    EXPECT_STREQ(line, "ab\n");
    ASSERT_TRUE(reader.readLine(line, sizeof line));
    EXPECT_STREQ(line, "cde");
    ASSERT_TRUE(reader.readLine(line, sizeof line));
    EXPECT_STREQ(line, "fg\n");
    // The last read stopped at its LF. The next one finds no LF after "h", runs into the end and
    // so sets atEnd.
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.readLine(line, sizeof line));
    EXPECT_STREQ(line, "h");
    EXPECT_TRUE(reader.atEnd());
    // A marker: a readLine that finds nothing leaves the buffer as it was, so the caller must go
    // by the result and not by the text.
    line[0] = 'x';
    EXPECT_FALSE(reader.readLine(line, sizeof line));
    EXPECT_EQ(line[0], 'x');
}

// atEnd does not look ahead: after the last line it is still false, and one more read has to fail
// first. A loop must therefore test the read itself.
TEST(TextReader, EndOfFileIsSeenOnlyByTheReadThatMeetsIt) {
    ScratchDir dir;
    writeBytes(dir.file("in"), "ab\n");
    TextReader reader;
    ASSERT_TRUE(reader.open(dir.file("in").c_str()));
    char line[16];
    ASSERT_TRUE(reader.readLine(line, sizeof line));
    EXPECT_FALSE(reader.atEnd());
    EXPECT_FALSE(reader.readLine(line, sizeof line));
    EXPECT_TRUE(reader.atEnd());
}

TEST(TextReader, OpenFailsForMissingOrEmptyPaths) {
    ScratchDir dir;
    TextReader reader;
    EXPECT_FALSE(reader.open(dir.file("missing").c_str()));
    EXPECT_FALSE(reader.open(""));
    EXPECT_FALSE(reader.open(nullptr));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.get(), -1);
}

// The refusal has to come from open, or the caller would take such a name for an empty text.
TEST(TextReader, ANameThatOpensButCannotBeReadDoesNotOpen) {
    ScratchDir dir;  // fopen accepts a directory on POSIX; every read of it fails
    TextReader reader;
    EXPECT_FALSE(reader.open(dir.path().c_str()));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.get(), -1);
}

TEST(TextWriter, StoresEachLineFeedAsCrLf) {
    ScratchDir dir;
    TextWriter writer;
    ASSERT_TRUE(writer.open(dir.file("out").c_str()));
    writer.put('a');
    writer.put('\n');
    writer.write("b\n\nc\r");
    // The length is given because the text starts with a NUL. The temporary string lives until the
    // call is over.
    writer.write(std::string("\0\n", 2).data(), 2);
    writer.write(nullptr);
    std::string big(TextWriter::kBufferSize + 7, 'x');
    // This LF is stored as two bytes, so the big text takes kBufferSize + 8 bytes on disk and
    // cannot fit into the buffer at once.
    big[TextWriter::kBufferSize - 1] = '\n';
    writer.write(big.data(), big.size());
    // Every third byte from the first on is an LF, so these puts store about a third more bytes
    // than they are given.
    for (size_t i = 0; i < TextWriter::kBufferSize; ++i) writer.put(i % 3 ? 'y' : '\n');
    ASSERT_TRUE(writer.close());

    std::string expected = "a\r\nb\r\n\r\nc\r" + std::string("\0\r\n", 3);
    std::string bigOnDisk = big;
    bigOnDisk.replace(TextWriter::kBufferSize - 1, 1, "\r\n");
    expected += bigOnDisk;
    for (size_t i = 0; i < TextWriter::kBufferSize; ++i) expected += i % 3 ? "y" : "\r\n";
    EXPECT_EQ(readBytes(dir.file("out")), expected);
}

TEST(TextWriter, ACopyGetsEveryByteInOrderByEveryWayOfWriting) {
    ScratchDir dir;
    // Declared before the writer and so destroyed after it; the copying function keeps a reference
    // to this string.
    std::string copied;
    TextWriter writer;
    ASSERT_TRUE(writer.open(dir.file("out").c_str()));
    writer.put('x');  // still in the buffer: copied as well
    writer.copyTo([&copied](const char* bytes, size_t size) { copied.append(bytes, size); });
    writer.put('\n');
    writer.write("text\n");
    char* room = writer.room(3);
    std::memcpy(room, "abc", 3);
    // commit takes the place just after the last byte written into the room, which is how the
    // writer learns that 3 bytes were used.
    writer.commit(room + 3);
    writer.writeRaw("small\r\n", 7);
    writer.writeRawAtOnce("at once", 7);  // after what the buffer holds
    std::string large(TextWriter::kBufferSize / 2, 'L');  // goes to the file past the buffer
    writer.writeRaw(large.data(), large.size());
    std::string many(TextWriter::kBufferSize + 5, 'm');  // fills the buffer more than once
    writer.write(many.data(), many.size());
    writer.put('z');
    ASSERT_TRUE(writer.close());
    std::string onDisk = readBytes(dir.file("out"));
    EXPECT_EQ(copied.size(), onDisk.size());
    EXPECT_TRUE(copied == onDisk) << "the copy is not what went to the file";
}

TEST(TextWriter, AnOutputThatIsThereAndEmptyIsWrittenFromTheStart) {
    // The start-up check leaves a new output as an empty file; it is written
    // as it is (not truncated again), and the bytes are the same.
    ScratchDir dir;
    writeBytes(dir.file("out"), "");
    TextWriter writer;
    ASSERT_TRUE(writer.open(dir.file("out").c_str()));
    writer.write("ab\n");
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(readBytes(dir.file("out")), "ab\r\n");
}

TEST(TextReader, ABlockIsFollowedByZeros) {
    // The grading pass stops its scans at the zeros after a block.
    ScratchDir dir;
    // With the CR LF that is kBlockSize + 12 bytes: one full block and a short one. The zeros must
    // follow the short block's own size, not just the end of the memory.
    writeBytes(dir.file("in"), std::string(TextReader::kBlockSize + 10, 'q') + "\r\n");
    TextReader reader;
    ASSERT_TRUE(reader.open(dir.file("in").c_str()));
    const unsigned char* data;
    size_t size;
    int blocks = 0;
    while (reader.nextBlock(data, size)) {
        ++blocks;
        for (size_t k = 0; k < TextReader::kBlockPadding; ++k) ASSERT_EQ(data[size + k], 0) << k;
    }
    EXPECT_EQ(blocks, 2);
}

TEST(TextWriter, OpenTruncatesAndCloseReportsFailure) {
    ScratchDir dir;
    writeBytes(dir.file("out"), "old content");
    {
        TextWriter writer;
        ASSERT_TRUE(writer.open(dir.file("out").c_str()));
        EXPECT_TRUE(writer.close());
        // A second close gives false, so the result counts only once for each open.
        EXPECT_FALSE(writer.close());  // nothing is open any more
    }
    EXPECT_EQ(readBytes(dir.file("out")), "");

    TextWriter writer;
    // open creates no folders: with the parent missing it fails.
    EXPECT_FALSE(writer.open(dir.file("no/such/dir").c_str()));
    EXPECT_FALSE(writer.open(""));
#ifndef _WIN32
    // This device opens but refuses each write for lack of space. The short line waits in the
    // buffer, so the failure first shows when close empties it.
    ASSERT_TRUE(writer.open("/dev/full"));
    writer.write("a line that cannot be stored\n");
    EXPECT_FALSE(writer.close());
    // A failure in a later block of a long output counts too.
    ASSERT_TRUE(writer.open("/dev/full"));
    // Three buffers' worth reaches the device before close is called, so the writer must remember
    // the failure until then.
    std::string blocks(3 * TextWriter::kBufferSize, 'x');
    writer.write(blocks.data(), blocks.size());
    EXPECT_FALSE(writer.close());
#endif
}

}  // namespace
