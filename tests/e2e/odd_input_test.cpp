// The built program on odd inputs and word lists: NUL bytes, 0x1A inside the
// text, binary files, a word list of one very long line or with CR LF and blank
// lines, and texts of 100 MB in one word or one line. Each run must finish by
// itself with its documented outputs and leave the input as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/guarded_run.h"
#include "tests/e2e/program_run.h"
#include "tests/reference_model.h"
#include "tests/test_files.h"

using namespace std::string_literals;

namespace {

const char kDone[] = "任务顺利完成！\n";

// A copy of the program beside the given word lists, the input in the same
// folder, and the four outputs, which do not exist beforehand.
struct Grading {
    ScratchDir dir;
    std::string program;
    std::vector<std::string> args;  // the input, then the four outputs

    Grading(const std::string& level4, const std::string& level6) {
        program = installProgram(dir.path(), &level4, &level6);
        args = {dir.file("in.txt"), dir.file("l4.txt"), dir.file("l6.txt"), dir.file("other.txt"),
                dir.file("page.htm")};
    }
    GuardedRun run(int timeLimitSeconds = 60) const {
        GuardOptions options;
        options.program = program;
        options.timeLimitSeconds = timeLimitSeconds;
        return runGuarded(args, options);
    }
    std::string output(int k) const { return readBytes(args[k]); }
};

void expectDone(const GuardedRun& run) {
    EXPECT_FALSE(run.timedOut) << "it hung";
    EXPECT_EQ(run.signal, 0) << "it crashed";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, kDone);
}

TEST(OddInput, ExactOutputs) {
    std::string line5000;
    for (int i = 0; i < 5000; ++i) line5000 += static_cast<char>('a' + i % 26);
    // A line of 5000 bytes loads as pieces of 1023 bytes: the first and the
    // last piece are words of the list, the whole line is not.
    std::string first = line5000.substr(0, 1023);
    std::string last = line5000.substr(4 * 1023);

    struct Case {
        const char* name;
        std::string input, level4, level6;
        std::string l4, l6, other, page;  // as on disk
    } cases[] = {
        {"NUL bytes are copied and split words", "Read\0abandon\0\0qwerty\r\n\0"s, "read\n", "abandon\n",
         "read\r\n", "abandon\r\n", "qwerty\r\n",
         "Read\0<font color='#008000'>abandon</font>\0\0<font color='#ff0000'>qwerty</font><br>\r\n\0"s},
        {"0x1A ends the text", "Read abandon\x1Aqwerty secret\r\n", "read\n", "abandon\n", "read\r\n",
         "abandon\r\n", "", "Read <font color='#008000'>abandon</font>"},
        {"word lists with CR LF and blank lines", "Read books, abandoned qwerty",
         "\r\n\r\nread\r\n\r\nbook\r\n\r\n", "\r\nabandon\r\n\r\n", "books\r\nread\r\n", "abandoned\r\n",
         "qwerty\r\n",
         "Read books, <font color='#008000'>abandoned</font> <font color='#ff0000'>qwerty</font>"},
        {"a word list of one 5,000-byte line", first + " " + line5000 + "\n" + last + ",", line5000,
         "abandon\n", first + "\r\n" + last + "\r\n", "", line5000 + "\r\n",
         first + " <font color='#ff0000'>" + line5000 + "</font><br>\r\n" + last + ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grading g(c.level4, c.level6);
        writeBytes(g.args[0], c.input);
        expectDone(g.run());
        EXPECT_EQ(g.output(1), c.l4);
        EXPECT_EQ(g.output(2), c.l6);
        EXPECT_EQ(g.output(3), c.other);
        EXPECT_EQ(g.output(4), c.page);
        EXPECT_EQ(readBytes(g.args[0]), c.input);
    }
}

// For bytes whose outputs are too many to write down: the page gives back the
// text as read in text mode, and the found-word files hold its distinct words.
void expectOutputsTranscribe(const Grading& g, const std::string& input) {
    std::string text = reference::readInTextMode(input);
    std::string page;
    ASSERT_TRUE(reference::undoLineEnds(g.output(4), page));
    reference::DecodedPage decoded = reference::decodePage(page);
    EXPECT_TRUE(decoded.wellFormed) << decoded.problem;
    EXPECT_EQ(decoded.text, text);
    std::set<std::string> found;
    for (int k = 1; k <= 3; ++k) {
        std::string written;
        std::vector<std::string> lines;
        ASSERT_TRUE(reference::undoLineEnds(g.output(k), written));
        ASSERT_TRUE(reference::splitLines(written, lines));
        for (const std::string& line : lines) EXPECT_TRUE(found.insert(line).second) << line;
    }
    EXPECT_EQ(found, reference::distinctLowerWords(text));
    EXPECT_EQ(readBytes(g.args[0]), input);
}

TEST(OddInput, BinaryFiles) {
    std::mt19937 random(7);
    std::string noise;
    while (noise.size() < (1u << 20)) {
        char b = static_cast<char>(random() & 0xFF);
        if (b != '\x1A') noise += b;  // an end mark would hide the rest
    }
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"1 MB of random bytes", noise},
        {"the program itself", readBytes(builtProgram())},
        // What the modes with a report refuse as no text, the classic run grades.
        {"a zip", "PK\x03\x04\x14\0\0\0\x08\0notes/a.txt read the book"s},
        {"a Word document", "PK\x03\x04\x14\0\x06\0[Content_Types].xml PK\x03\x04word/document.xml"s},
        {"a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj << /Type /Catalog >> read\n"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grading g("read\nthe\n", "abandon\nelf\n");
        writeBytes(g.args[0], c.bytes);
        expectDone(g.run());
        expectOutputsTranscribe(g, c.bytes);
    }
}

// Big files are written and compared in blocks, never held whole.
void writeRepeated(const std::string& path, const std::string& unit, size_t count, const std::string& suffix) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block;
    for (size_t n = 0; n < (1u << 20) / unit.size(); ++n) block += unit;
    size_t perBlock = block.size() / unit.size();
    for (size_t left = count; left;) {
        size_t take = left < perBlock ? left : perBlock;
        out.write(block.data(), static_cast<std::streamsize>(take * unit.size()));
        left -= take;
    }
    out << suffix;
}

// Whether the file is exactly prefix, count copies of unit, then suffix.
bool holdsRepeated(const std::string& path, const std::string& prefix, const std::string& unit, size_t count,
                   const std::string& suffix) {
    std::ifstream in(path, std::ios::binary);
    const size_t body = unit.size() * count;
    const size_t total = prefix.size() + body + suffix.size();
    std::vector<char> block(1 << 20);
    size_t at = 0;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        size_t got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i, ++at) {
            if (at >= total) return false;
            char expected = at < prefix.size()          ? prefix[at]
                            : at < prefix.size() + body ? unit[(at - prefix.size()) % unit.size()]
                                                        : suffix[at - prefix.size() - body];
            if (block[i] != expected) return false;
        }
    }
    return at == total;
}

const size_t kMegabyte = 1u << 20;

// One word of the given size, all letters, in both cases.
GuardedRun gradeOneWord(size_t bytes) {
    const std::string unit = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
    size_t count = bytes / unit.size();
    Grading g("read\n", "abandon\n");
    writeRepeated(g.args[0], unit, count, "");
    GuardedRun run = g.run(300);
    expectDone(run);
    EXPECT_EQ(g.output(1), "");
    EXPECT_EQ(g.output(2), "");
    EXPECT_TRUE(holdsRepeated(g.args[3], "", lower, count, "\r\n")) << "the other-words file";
    EXPECT_TRUE(holdsRepeated(g.args[4], "<font color='#ff0000'>", unit, count, "</font>")) << "the page";
    EXPECT_TRUE(holdsRepeated(g.args[0], "", unit, count, "")) << "the input";
    return run;
}

// The time of a run grows with the word's length and no faster; the times are
// noted for the reader, not judged, as a loaded machine would make any limit
// flaky. The run's own time limit still catches a hang.
TEST(OddInput, A100MegabyteRunOfLetters) {
    GuardedRun small = gradeOneWord(10 * kMegabyte);
    GuardedRun big = gradeOneWord(100 * kMegabyte);
    char note[160];
    std::snprintf(note, sizeof note, "one word of 10 MB: %.2f s; of 100 MB: %.2f s (%.1f times as long)",
                  small.seconds, big.seconds, big.seconds / small.seconds);
    RecordProperty("note", note);
    std::printf("note: %s\n", note);
}

TEST(OddInput, A100MegabyteLineWithoutALineFeed) {
    const std::string unit = "Read it again & again, ";
    const std::string onPage = "Read it again &amp; again, ";
    size_t count = 100 * kMegabyte / unit.size();
    Grading g("read\nit\nagain\n", "abandon\n");
    writeRepeated(g.args[0], unit, count, "qwerty");
    expectDone(g.run(300));
    EXPECT_EQ(g.output(1), "again\r\nit\r\nread\r\n");
    EXPECT_EQ(g.output(2), "");
    EXPECT_EQ(g.output(3), "qwerty\r\n");
    EXPECT_TRUE(holdsRepeated(g.args[4], "", onPage, count, "<font color='#ff0000'>qwerty</font>")) << "the page";
    EXPECT_TRUE(holdsRepeated(g.args[0], "", unit, count, "qwerty")) << "the input";
}

}  // namespace
