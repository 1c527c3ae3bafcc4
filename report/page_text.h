// The classic page's bytes, which are in the text's own encoding, as UTF-8 for
// the report page. The encoding is decided once, on the bytes from the first
// one beyond ASCII on (kDecideBytes of them, or all there are): UTF-8
// when most of them read as UTF-8, or as UTF-8 leave no more bad bytes than as
// GBK; else GBK. From then on every byte that does not decode in
// that encoding, and every byte 0 (which a browser would drop), is shown as
// U+FFFD and counted: nothing is dropped silently.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grading/page_copy.h"
#include "report/name_marks.h"
#include "text/text_file.h"

class PageTextDecoder {
public:
    enum Encoding { kAscii, kUtf8, kGbk };  // kAscii: no byte beyond ASCII so far

    PageTextDecoder() {}
    // A decoder of a part of the page apart, in the encoding decided for it.
    explicit PageTextDecoder(Encoding decided) : m_encoding(decided) {}

    // Decodes the next bytes into `out`, exactly as they are but for the
    // decoding (no line ends are changed). A character cut at the end waits
    // for the next bytes.
    void decode(const char* bytes, size_t size, TextWriter& out);
    // The end: a character still waiting was cut short.
    void finish(TextWriter& out);

    Encoding encoding() const { return m_encoding; }
    uint64_t replaced() const { return m_replaced; }

    // Bytes that begin and end with whole characters, decoded into `to`
    // (room for three bytes each); gives the end of what was written.
    char* decodeWhole(const char* bytes, size_t size, char* to);
    // Whether the next byte begins a character afresh: nothing is carried
    // or kept to decide on.
    bool idle() const { return m_carried == 0 && m_undecided.empty(); }
    // Characters decoded apart and replaced, counted as this decoder's.
    void countReplaced(uint64_t replaced) { m_replaced += replaced; }

    // Whether a byte ends any character it is part of and the next byte
    // begins one, in UTF-8 and in GBK alike: a byte below 0x40 is never
    // inside a character of either.
    static bool endsCharacter(unsigned char b) { return b < 0x40; }

    static constexpr size_t kDecideBytes = 1 << 16;

private:
    size_t decodeOne(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to);
    size_t decodeSome(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to);
    size_t decodeCarried(const unsigned char* bytes, size_t size, TextWriter& out);
    void decide(const unsigned char* p, const unsigned char* end);
    void decodeDecided(const char* bytes, size_t size, TextWriter& out);
    void decodeUndecided(TextWriter& out);

    Encoding m_encoding = kAscii;
    uint64_t m_replaced = 0;
    unsigned char m_carry[4];  // the start of a character cut by the block's end
    size_t m_carried = 0;
    std::string m_undecided;  // from the first byte beyond ASCII, until there are enough to decide
};

// The report page's coloured text, made of the classic page: the names
// marked (NameMarks), in sections of `sectionBytes` of the marked page
// (HtmlReport::kSectionBytes), decoded to UTF-8. A page that a pass writes
// on one thread goes through take() as it goes to the file; a page made in
// pieces has each piece's part made on the thread that grades the piece
// (the names, the sections' places within it and the decoding are the
// piece's own: only a character cut by the piece's end, the encoding once
// decided and the sections' lengths go from one piece to the next), so that
// writing a part is mostly copying it. The bytes are the same either way.
class ReportPageText {
public:
    explicit ReportPageText(size_t sectionBytes) : m_sectionBytes(sectionBytes) {}

    // The first section's start.
    void begin(TextWriter& file) { startSection(file); }
    // The next bytes of a classic page written on one thread.
    void take(TextWriter& file, const char* bytes, size_t size);
    // The end of the text: what is held goes on, and the last section's
    // text (not its closing markup).
    void finish(TextWriter& file);

    // The copy that makes the parts of the pieces, writing into `file`.
    std::unique_ptr<PageCopy> copyInto(TextWriter& file);

    PageTextDecoder::Encoding encoding() const { return m_decoder.encoding(); }
    uint64_t replaced() const { return m_decoder.replaced(); }

    // A piece's part: its page with the names marked and, where the
    // encoding was decided when it was made, that page decoded from just
    // after its first byte that ends a character (endsCharacter) to just
    // after its last, with stops on the way where the decoder may stop
    // and start again.
    struct Part : PageCopy::Part {
        std::string marked;
        bool decoded = false;
        size_t from = 0, to = 0;  // what is decoded: just after the first byte that ends a character to just after the last
        // The decoded bytes are the marked ones: ASCII without a byte 0 (in
        // any encoding: `encoding` kAscii), or UTF-8 with none replaced.
        bool plain = false;
        PageTextDecoder::Encoding encoding = PageTextDecoder::kAscii;  // decoded in this encoding
        std::unique_ptr<char[]> text;  // into this
        size_t textRoom = 0;
        struct Stop {
            size_t at;           // in `marked`, just after a byte that ends a character
            size_t to;           // there in `text`
            uint64_t replaced;   // the bytes replaced before it
        };
        std::vector<Stop> stops;
    };
    void makePart(Part& part, const char* page, size_t size) const;
    void writePart(TextWriter& file, const Part& part);

private:
    void startSection(TextWriter& file);
    void pageInSections(TextWriter& file, const char* bytes, size_t size, const Part* part);
    void decodeSpan(TextWriter& file, const char* bytes, size_t size, const Part* part);
    void decode(TextWriter& file, const char* bytes, size_t size);

    size_t m_sectionBytes;
    NameMarks m_names;
    PageTextDecoder m_decoder;
    // The decoder's encoding once decided, for the threads that make parts.
    std::atomic<int> m_decided{PageTextDecoder::kAscii};
    size_t m_sectionUsed = 0;  // bytes of the marked page in this section
    unsigned m_sections = 0;
    bool m_inTag = false;       // the bytes so far end inside a tag of the classic page
    bool m_sectionDue = false;  // this section has ended: the next bytes start another
};
