// The text-mode file streams: the same bytes on every platform.
//
// Reading gives a CR LF pair as one LF, keeps a CR that no LF follows (also when
// the CR ends one block and the LF starts the next), and ends the input at the
// first byte 0x1A. Writing stores each LF as CR LF. Underneath are binary files,
// read and written in large blocks, so Windows and POSIX builds read and write
// exactly the same bytes and no C library's own text mode is relied on.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>

#include "text/byte_sink.h"
#include "text/document_text.h"
#include "text/text_decoding.h"

class TextReader {
public:
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // False when the file cannot be opened, or opens but cannot be read at all
    // (a directory on POSIX, which fopen accepts; on Windows it fails to open).
    bool open(const char* path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    std::FILE* file() const { return m_file; }

    // Before any reading: the file's first bytes, up to `size` (at most
    // kBlockSize; fewer when the file is shorter), read ahead. They are
    // still to be read: the text starts with them.
    size_t head(const unsigned char*& bytes, size_t size);
    // Before any reading: the file is UTF-16 in that byte order, and is read
    // as its UTF-8 text, to which the line ends and the end mark apply.
    void readUtf16(bool bigEndian);
    // Before any reading, for a zip (`headKind`, as textKindOf tells it from
    // the head): read the file as the text of the Word
    // document it is (DocumentText), to which the line ends and the end mark
    // apply. Every part is unpacked once first, so that a broken document is
    // known before anything is made of it. Gives kWordDocument when it is
    // read so, or what the file is instead (DocumentText::open); the reader
    // then reads nothing.
    TextKind readDocument(TextKind headKind);

    // The next byte, 0 to 255, or -1 when the input has ended: at the end of the
    // file, at a byte 0x1A, or at a read error (failed() tells which).
    int get() {
        if (m_pos < m_end) return m_buffer[m_pos++];
        return refill() ? m_buffer[m_pos++] : -1;
    }

    // The translated bytes not yet taken, refilling first when none are left.
    // Gives false, with nothing, when the input has ended. The bytes stay valid
    // until the next call of any reading operation; they count as taken. They
    // are followed by kBlockPadding bytes 0 that are no part of the text, so a
    // scan may stop at a sentinel and read a few bytes ahead.
    bool nextBlock(const unsigned char*& data, size_t& size);

    // As the C library's line reader: reads up to size - 1 bytes, stopping after
    // a LF (which is kept) or at the end, and stores a terminator. Gives false,
    // storing nothing, when the end is met before any byte.
    bool readLine(char* line, int size);

    // True once a read has met the end of the input (the end-of-file state).
    bool atEnd() const { return m_atEnd; }
    // True once reading has failed; the input then ends there.
    bool failed() const { return m_failed; }

    // The file is read in raw blocks of this many bytes.
    static constexpr size_t kBlockSize = 1 << 18;
    static constexpr size_t kBlockPadding = 64;

private:
    bool refill();
    size_t readRaw(size_t from);
    size_t translateLineEnds(size_t raw);

    std::FILE* m_file;
    unsigned char* m_buffer;
    std::unique_ptr<Utf16Decoder> m_utf16;  // for a UTF-16 file
    std::unique_ptr<DocumentText> m_document;  // for a Word document
    unsigned char* m_utf16Raw;              // its bytes before decoding
    size_t m_pos;
    size_t m_end;
    size_t m_held;      // raw bytes that open() read ahead, at the front of the buffer
    bool m_carryCr;     // the last raw byte of the previous block was a CR
    bool m_inputOver;   // nothing more comes from the file (end, 0x1A or error)
    bool m_atEnd;
    bool m_failed;
};

class TextWriter {
public:
    TextWriter();
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    bool open(const char* path);  // creates or truncates; false when it cannot
    // A file made empty for this writer (openMadeFile): never created here.
    bool openMade(const char* path);
    // Flushes and closes; false when any write, the flush or the close failed.
    bool close();
    bool isOpen() const { return m_file != nullptr; }
    std::FILE* file() const { return m_file; }

    void put(char c) {
        if (m_used + 2 > kBufferSize) flush();
        if (c == '\n') m_buffer[m_used++] = '\r';
        m_buffer[m_used++] = c;
    }
    void write(const char* data, size_t size);
    void write(const char* text);
    // Bytes that go to the file exactly as they are (their line ends stored
    // already); a large run goes to the file at once, not through the buffer.
    void writeRaw(const char* data, size_t size);
    // As writeRaw, but a run of any size goes to the file at once: where the
    // writer shares the processors with threads that have work, the copy
    // into the buffer costs them more than the kernel's faster copy saves.
    void writeRawAtOnce(const char* data, size_t size);

    // For a producer that stores its own CR LF: room for at least n bytes
    // (n at most kBufferSize) that go to the file exactly as they are put there.
    // Fill from the position given, up to roomEnd(), then hand the end of what
    // was filled to commit(); no other write may come in between.
    char* room(size_t n) {
        if (kBufferSize - m_used < n) flush();
        return m_buffer + m_used;
    }
    char* roomEnd() const { return m_buffer + kBufferSize; }
    void commit(char* end) { m_used = static_cast<size_t>(end - m_buffer); }

    // Hands every byte that goes to the file from now on (what the buffer
    // holds already included) to `copy` too, in order, in the blocks that go
    // to the file, just before they go: a page that is shown elsewhere as
    // well. An empty function stops it.
    void copyTo(ByteSink copy) { m_copy = std::move(copy); }

    static constexpr size_t kBufferSize = 1 << 21;

private:
    void flush();
    bool begin(std::FILE* file);

    std::FILE* m_file;
    char* m_buffer;
    size_t m_used;
    bool m_failed;
    ByteSink m_copy;
};

// The kind of the text in the regular file at `path`, told by its first bytes
// as a run tells it; kBytes when there is no such file or it cannot be read,
// and for a named pipe or a device, which are never read ahead of the run.
TextKind textKindOfFile(const char* path);
