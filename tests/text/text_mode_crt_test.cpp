// Our text-mode streams against the C runtime's own text mode ("r" and "w"),
// on the inputs where text mode is awkward. Only a Windows C runtime has such
// a mode, so these run in the Windows build (under Wine here).
#ifdef _WIN32

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/test_files.h"
#include "text/text_file.h"

namespace {

// Goes byte by byte, like the runtime's reader below, so that a difference can only come from the
// translation.
std::string readWithOurReader(const std::string& path) {
    TextReader reader;
    EXPECT_TRUE(reader.open(path.c_str()));
    std::string text;
    for (int b = reader.get(); b >= 0; b = reader.get()) text += static_cast<char>(b);
    return text;
}

// "r" without "b" is what asks the runtime for its text mode.
std::string readWithRuntime(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    EXPECT_NE(file, nullptr);
    std::string text;
    // A failed EXPECT does not leave the function, and the fatal ASSERT form cannot be used where
    // a value is returned, so a null file is turned away here before fgetc gets it.
    if (!file) return text;
    for (int b = std::fgetc(file); b != EOF; b = std::fgetc(file)) text += static_cast<char>(b);
    std::fclose(file);
    return text;
}

struct Input {
    const char* name;
    std::string bytes;
};

// Letters numbering one less than a block or buffer put the next byte in its last place. In the
// last row block - 2 letters are followed by CR CR LF: the CRs fill the block and the LF starts
// the next one.
std::vector<Input> awkwardInputs() {
    const size_t block = TextReader::kBlockSize;
    const size_t runtimeBuffer = 4096;  // the C runtime's own stream buffer
    return {
        {"empty file", ""},
        {"CR CR LF", "a\r\r\nb\r\r\n"},
        {"lone CRs", "a\rb\r\rc\r"},
        {"CR LF pairs only", "\r\n\r\n"},
        {"0x1A ends the text", "ab\x1A" "cd\r\n"},
        {"0x1A first", "\x1A" "after"},
        {"CR before 0x1A", "ab\r\x1A" "cd"},
        {"CR LF before 0x1A", "ab\r\n\x1A\r\n"},
        {"CR LF across our block boundary", std::string(block - 1, 'a') + "\r\nb"},
        {"lone CR at our block boundary", std::string(block - 1, 'a') + "\rb"},
        {"CR at our block boundary before 0x1A", std::string(block - 1, 'a') + "\r\x1A" "b"},
        {"CR at the end of the file at our block boundary", std::string(block - 1, 'a') + "\r"},
        {"CR LF across the runtime's buffer", std::string(runtimeBuffer - 1, 'a') + "\r\nb"},
        {"lone CR at the runtime's buffer", std::string(runtimeBuffer - 1, 'a') + "\rb"},
        {"CR CR LF across both boundaries",
         std::string(block - 2, 'a') + "\r\r\n" + std::string(runtimeBuffer, 'c') + "\r\r\n"},
    };
}

// No expected text is written down: whatever the runtime gives for the same file is the right
// answer.
TEST(TextModeAgainstTheRuntime, ReadingGivesTheSameBytes) {
    ScratchDir dir;
    // The comparison means something only if the runtime's "r" is text mode.
    writeBytes(dir.file("probe.txt"), "a\r\nb\x1A" "c");
    ASSERT_EQ(readWithRuntime(dir.file("probe.txt")), "a\nb");
    for (const Input& input : awkwardInputs()) {
        SCOPED_TRACE(input.name);
        std::string path = dir.file("input.txt");
        writeBytes(path, input.bytes);
        EXPECT_EQ(readWithOurReader(path), readWithRuntime(path));
    }
}

TEST(TextModeAgainstTheRuntime, WritingStoresTheSameBytes) {
    ScratchDir dir;
    // A CR LF in the text gains a second CR, as only the LF is translated. In the last text the
    // first LF is byte kBufferSize - 1, so its CR takes the buffer's last place and its LF falls
    // outside.
    const std::string texts[] = {
        "",
        "line\n",
        "a\r\nb\n\n",
        "lone\rCR and \x1A stays\n",
        std::string(TextWriter::kBufferSize - 1, 'x') + "\n\n" + std::string(5000, 'y') + "\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        std::string ours = dir.file("ours.txt"), theirs = dir.file("theirs.txt");
        TextWriter writer;
        ASSERT_TRUE(writer.open(ours.c_str()));
        writer.write(text.data(), text.size());
        ASSERT_TRUE(writer.close());

        std::FILE* file = std::fopen(theirs.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        // Closing writes out what the runtime still buffers; only then can the two files be
        // compared byte for byte.
        std::fclose(file);
        EXPECT_EQ(readBytes(ours), readBytes(theirs));
    }
}

}  // namespace

#endif  // _WIN32
