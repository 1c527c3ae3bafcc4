// What kind of text a file holds, told by its first bytes, and the decoding
// of UTF-16 into UTF-8. Plain functions over bytes in memory, with no
// platform header: the native program applies them to the files it reads,
// and a build for a browser page to the bytes it is handed.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TextKind {
    kBytes,         // 8-bit text (the ANSI code page, UTF-8, ...), graded as its bytes
    kUtf16Le,       // a UTF-16 byte order mark, little-endian (Notepad's "Unicode")
    kUtf16Be,       // the same, big-endian
    kUtf32,         // a UTF-32 byte order mark, either byte order: not read, and no 8-bit text
    kZip,           // a zip archive
    kWordDocument,  // a Word document (.docx), which is a zip archive: read as its text where text is wanted
    kOpenDocument,  // an OpenDocument text (.odt), a zip archive too, read the same way
    kPdf,           // a PDF document
    kNulBytes,      // a NUL byte in the first kKindHeadSize bytes: no text
    // What reading a Word document found instead of its text.
    kBrokenDocument,     // its zip or one of its parts is broken or cut short
    kOversizedDocument,  // it unpacks to more than a document does (a zip bomb)
    kUnreadableDocument, // encrypted, or packed in a way not read here
    // The same, of an OpenDocument text.
    kBrokenOpenDocument,
    kOversizedOpenDocument,
    kUnreadableOpenDocument,
};

// The media type an OpenDocument text's member "mimetype" holds (a template
// or a master document adds to it).
const char kOpenDocumentType[] = "application/vnd.oasis.opendocument.text";

// How many of the first bytes textKindOf looks at.
const size_t kKindHeadSize = 64 << 10;

// The kind of a file whose first bytes are `head` (all of it when shorter
// than kKindHeadSize). The byte order marks come first, as UTF-16 and UTF-32
// hold NUL bytes; UTF-32's little-endian mark begins with UTF-16's, so it is
// asked for before it.
TextKind textKindOf(const unsigned char* head, size_t size);

inline bool isUtf16(TextKind kind) { return kind == TextKind::kUtf16Le || kind == TextKind::kUtf16Be; }
// A document read as its text by a program that wants text (DocumentText).
inline bool isDocumentKind(TextKind kind) { return kind == TextKind::kWordDocument || kind == TextKind::kOpenDocument; }
// Neither graded as bytes nor decoded: a program that wants text refuses it.
inline bool isNoText(TextKind kind) { return kind != TextKind::kBytes && !isDocumentKind(kind) && !isUtf16(kind); }
inline bool isZipKind(TextKind kind) { return kind == TextKind::kZip || isDocumentKind(kind); }

// UTF-16 to UTF-8, in pieces of any size: a byte or a high surrogate that ends
// one piece waits for the next. The byte order mark is a character like any
// other and becomes UTF-8's mark (EF BB BF), so that the page made from the
// text says it is UTF-8, as Notepad's UTF-8 files do. A surrogate without its
// partner, and a last byte without its partner, become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}

    // The most bytes that decode() or finish() writes for `size` bytes in.
    static constexpr size_t mostOut(size_t size) { return size / 2 * 3 + 6; }

    // Decodes `size` bytes to `out`, which has room for mostOut(size); gives
    // the number of bytes written.
    size_t decode(const unsigned char* in, size_t size, unsigned char* out);
    // At the end of the input: what was waiting, as U+FFFD; gives the bytes written.
    size_t finish(unsigned char* out);

private:
    unsigned char* put(unsigned char* out, uint32_t c);
    unsigned char* take(unsigned char* out, uint32_t unit);

    bool m_bigEndian;
    bool m_oddByte = false;  // one byte of a unit is waiting
    unsigned char m_byte = 0;
    uint32_t m_high = 0;     // a high surrogate waiting for its low one, or 0
};
