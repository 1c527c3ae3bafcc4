// What a file's first bytes say it is, and UTF-16 read as its UTF-8 text:
// split anywhere, across the reader's blocks, with its line ends and end mark.
#include "text/text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_files.h"
#include "text/text_file.h"

using namespace std::string_literals;

namespace {

// Tests the decoding at three depths: the kind told from a file's first bytes, the UTF-16 decoder
// fed straight from memory, and TextReader working on files written to a scratch folder. The first
// two tests run tables of cases. decodeInPieces carries one decoder through a chosen set of cuts,
// and readAll takes a reader through its order of calls: open, head, readUtf16 if wanted, then
// nextBlock until it returns false. The long UTF-16 text is checked against what the same reader
// gives for its UTF-8 twin.
TEST(TextKind, FirstBytesTellWhatAFileIs) {
    const struct {
        const char* name;
        // A std::string, so that NUL bytes count as content. A row with a NUL inside needs the s
        // suffix on its literal; without it the string would end at the first NUL.
        std::string head;
        TextKind kind;
    } kCases[] = {
        {"empty", "", TextKind::kBytes},
        {"English", "Read the book.\r\n", TextKind::kBytes},
        {"GBK", "\xb0\xa1 read", TextKind::kBytes},
        {"UTF-8 with its mark", "\xEF\xBB\xBFRead", TextKind::kBytes},
        {"one byte 0xFF", "\xFF", TextKind::kBytes},
        {"UTF-16 little-endian", "\xFF\xFER\0e\0"s, TextKind::kUtf16Le},
        {"UTF-16 big-endian", "\xFE\xFF\0R\0e"s, TextKind::kUtf16Be},
        {"UTF-16 of nothing but its mark", "\xFF\xFE", TextKind::kUtf16Le},
        {"UTF-16 of one character", "\xFF\xFER\0"s, TextKind::kUtf16Le},
        {"UTF-32 little-endian", "\xFF\xFE\0\0R\0\0\0e\0\0\0"s, TextKind::kUtf32},
        {"UTF-32 big-endian", "\0\0\xFE\xFF\0\0\0R\0\0\0e"s, TextKind::kUtf32},
        {"UTF-32 of nothing but its mark", "\xFF\xFE\0\0"s, TextKind::kUtf32},
        {"a zip", "PK\x03\x04\x14\0\0\0\x08\0notes/a.txt"s, TextKind::kZip},
        {"an empty zip", "PK\x05\x06\0\0\0\0"s, TextKind::kZip},
        {"a Word document", "PK\x03\x04\x14\0\x06\0[Content_Types].xml....PK\x03\x04word/document.xml"s,
         TextKind::kWordDocument},
        {"an OpenDocument text", "PK\x03\x04\n\0\0\0\0\0mimetypeapplication/vnd.oasis.opendocument.textPK"s,
         TextKind::kOpenDocument},
        {"an OpenDocument spreadsheet", "PK\x03\x04\n\0\0\0\0\0mimetypeapplication/vnd.oasis.opendocument.spreadsheet"s,
         TextKind::kZip},
        {"an OpenDocument type that is no zip's", "mimetypeapplication/vnd.oasis.opendocument.text", TextKind::kBytes},
        {"a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", TextKind::kPdf},
        {"a NUL byte", "Read\0the book"s, TextKind::kNulBytes},
        {"a NUL byte as the last one looked at", std::string(kKindHeadSize - 1, 'a') + '\0',
         TextKind::kNulBytes},
        {"a NUL byte past the bytes looked at", std::string(kKindHeadSize, 'a') + '\0', TextKind::kBytes},
        {"PK and %PDF not at the start", "a PK\x03\x04 %PDF-", TextKind::kBytes},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(c.head.data());
        EXPECT_EQ(textKindOf(bytes, c.head.size()), c.kind);
    }
    EXPECT_TRUE(isNoText(TextKind::kNulBytes));
    EXPECT_TRUE(isNoText(TextKind::kUtf32));
    EXPECT_FALSE(isNoText(TextKind::kUtf16Be));
    EXPECT_FALSE(isNoText(TextKind::kBytes));
    EXPECT_FALSE(isNoText(TextKind::kOpenDocument));
    // No row of the table gives this kind, so only this line covers it.
    EXPECT_TRUE(isNoText(TextKind::kBrokenOpenDocument));
    EXPECT_TRUE(isZipKind(TextKind::kOpenDocument));
}

// The cuts must ascend and stay within utf16.size(), since end - from is unsigned. One decoder
// serves all pieces, so a unit or a surrogate pair split by a cut has to be carried from one call
// to the next.
std::string decodeInPieces(const std::string& utf16, bool bigEndian, const std::vector<size_t>& cuts) {
    Utf16Decoder decoder(bigEndian);
    std::string out;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    // The size closes the last piece: 6 bytes with cuts {2} give pieces 0-2 and 2-6, and no cuts
    // give one whole piece.
    ends.push_back(utf16.size());
    for (size_t end : ends) {
        // Exactly as large as mostOut promises for this piece, so the promise has to cover output
        // from bytes held over from earlier pieces too.
        std::vector<unsigned char> room(Utf16Decoder::mostOut(end - from));
        size_t made = decoder.decode(reinterpret_cast<const unsigned char*>(utf16.data()) + from, end - from,
                                     room.data());
        EXPECT_LE(made, room.size());
        out.append(reinterpret_cast<const char*>(room.data()), made);
        from = end;
    }
    unsigned char last[Utf16Decoder::mostOut(0)];
    // finish fills the buffer while the arguments are evaluated, before append reads from it. It
    // gives what is still owed at the end, such as U+FFFD for a lone high surrogate or an odd
    // byte.
    out.append(reinterpret_cast<const char*>(last), decoder.finish(last));
    return out;
}

TEST(Utf16Decoder, GivesUtf8InPiecesCutAnywhere) {
    const std::string kFffd = "\xEF\xBF\xBD";
    // Units as little-endian bytes; each case is tried in both byte orders.
    const struct {
        const char* name;
        // Low byte first: \x3D\xD8 is the unit D83D and \x00\xDE is DE00, together U+1F600. In
        // D83D D83D DE00 the first unit therefore becomes U+FFFD and the other two still form the
        // pair.
        std::string units;
        std::string utf8;
    } kCases[] = {
        {"ASCII", utf16Of("Read a book.\r\n", false), "Read a book.\r\n"},
        {"the byte order mark", "\xFF\xFE"s + utf16Of("a", false), "\xEF\xBB\xBF"s + "a"},
        {"two and three bytes", utf16Of("na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87", false),
         "na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87"},
        {"a surrogate pair", utf16Of("a\xF0\x9F\x98\x80z", false), "a\xF0\x9F\x98\x80z"},
        {"a high surrogate alone", "a\0\x3D\xD8z\0"s, "a" + kFffd + "z"},
        {"two high surrogates, then a low one", "\x3D\xD8\x3D\xD8\x00\xDE"s, kFffd + "\xF0\x9F\x98\x80"},
        {"a low surrogate alone", "a\0\x00\xDEz\0"s, "a" + kFffd + "z"},
        {"a high surrogate at the end", "a\0\x3D\xD8"s, "a" + kFffd},
        {"one byte at the end", "a\0b"s, "a" + kFffd},
        {"NUL and U+FFFF", "\0\0\xFF\xFF"s, "\0\xEF\xBF\xBF"s},
    };
    for (const auto& c : kCases) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            std::string units = c.units;
            // Swaps whole units only. The three bytes of "a\0b" have just the first two swapped,
            // and the odd last byte stays last in both byte orders.
            if (bigEndian)
                for (size_t k = 0; k + 1 < units.size(); k += 2) std::swap(units[k], units[k + 1]);
            EXPECT_EQ(decodeInPieces(units, bigEndian, {}), c.utf8);
            // Both ends are included, so a cut at 0 or at the full size also tries an empty piece.
            // In the surrogate pair case, cut 4 falls between the two halves and cuts 3 and 5 fall
            // inside one.
            for (size_t cut = 0; cut <= units.size(); ++cut) {
                SCOPED_TRACE(cut);
                EXPECT_EQ(decodeInPieces(units, bigEndian, {cut}), c.utf8);
            }
            // With a cut after every byte, a surrogate pair arrives over four calls.
            std::vector<size_t> everyByte;
            for (size_t cut = 1; cut < units.size(); ++cut) everyByte.push_back(cut);
            EXPECT_EQ(decodeInPieces(units, bigEndian, everyByte), c.utf8);
        }
    }
}

std::string readAll(const std::string& path, bool asUtf16) {
    TextReader reader;
    EXPECT_TRUE(reader.open(path.c_str()));
    const unsigned char* head;
    // The head comes before readUtf16 because the byte order is read from it.
    size_t headSize = reader.head(head, kKindHeadSize);
    if (asUtf16) {
        EXPECT_TRUE(isUtf16(textKindOf(head, headSize)));
        reader.readUtf16(textKindOf(head, headSize) == TextKind::kUtf16Be);
    }
    std::string text;
    const unsigned char* data;
    size_t size;
    while (reader.nextBlock(data, size)) text.append(reinterpret_cast<const char*>(data), size);
    // The loop stops on false alone; this tells a failed read from the end of the text.
    EXPECT_FALSE(reader.failed());
    return text;
}

TEST(TextReader, ReadsUtf16AsItsUtf8Text) {
    // Lines of CR LF and a pair of surrogates, shifted so that over several
    // blocks every unit of the line falls on a block's end; then a 0x1A,
    // which ends the text as it ends an 8-bit one.
    const std::string line = "w\r\n\xE4\xB8\xAD\xF0\x9F\x98\x80 ";
    ScratchDir dir;
    // One line is 14 bytes in UTF-16 and 11 in UTF-8. Each leading x moves the lines by 2 bytes in
    // the first and by 1 in the second.
    for (size_t shift = 0; shift < 6; ++shift) {
        std::string utf8 = std::string(shift, 'x');
        while (utf8.size() < 3 * TextReader::kBlockSize) utf8 += line;
        // The literal is split because a hex escape takes every hex digit after it, and the "a" of
        // "after" would join \x1A.
        utf8 += "\r\rend\x1A" "after the mark";
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::to_string(shift) + (bigEndian ? ", big-endian" : ", little-endian"));
            writeBytes(dir.file("utf8.txt"), "\xEF\xBB\xBF" + utf8);
            writeBytes(dir.file("utf16.txt"), utf16Of("\xEF\xBB\xBF" + utf8, bigEndian));
            std::string asUtf8 = readAll(dir.file("utf8.txt"), false);
            // The last five bytes show that the text stops before the 0x1A and that two lone CRs
            // come through unchanged.
            EXPECT_TRUE(asUtf8.compare(asUtf8.size() - 5, 5, "\r\rend") == 0);
            // Compared as a bool, so a failure does not print several blocks of text.
            EXPECT_TRUE(readAll(dir.file("utf16.txt"), true) == asUtf8) << "not the UTF-8 text";
        }
    }
}

TEST(TextReader, GivesItsHeadAndThenTheWholeText) {
    ScratchDir dir;
    // Nothing, one byte, less than a head, and 7 bytes more than a head.
    for (size_t size : {size_t(0), size_t(1), size_t(100), kKindHeadSize + 7}) {
        SCOPED_TRACE(size);
        std::string bytes;
        for (size_t k = 0; k < size; ++k) bytes += static_cast<char>('a' + k % 26);
        writeBytes(dir.file("in.txt"), bytes);
        TextReader reader;
        ASSERT_TRUE(reader.open(dir.file("in.txt").c_str()));
        const unsigned char* head;
        size_t headSize = reader.head(head, kKindHeadSize);
        EXPECT_EQ(headSize, std::min(size, kKindHeadSize));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(head), headSize), bytes.substr(0, headSize));
        std::string text;
        const unsigned char* data;
        size_t got;
        while (reader.nextBlock(data, got)) text.append(reinterpret_cast<const char*>(data), got);
        // Asking for the head must not use it up: for the largest size, a reader that went on
        // after the head would give only the last 7 bytes.
        EXPECT_TRUE(text == bytes);
    }
}

}  // namespace
