#include "text/text_file.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "os/file_system.h"
#include "text/builtins.h"
#include "text/sse2.h"

namespace {

const unsigned char kEndMark = 0x1A;

// UTF-16 is read in blocks that decode into a block, with room for a CR
// carried from the block before and what the decoder gives at the end.
const size_t kUtf16RawSize = (TextReader::kBlockSize - 1 - 2 * 6) / 3 * 2;
static_assert(1 + Utf16Decoder::mostOut(kUtf16RawSize) + 6 <= TextReader::kBlockSize,
              "a block of UTF-16 decodes into a block");

void* allocate(size_t size) {
    void* block = std::malloc(size);
    if (!block) std::abort();  // out of memory is a fatal stop
    return block;
}

// An output opened empty, as mode "w" leaves it. A file that is there and
// empty already (as the start-up check with mode "a" leaves a new output) is
// written as it is, not truncated: truncating a file tells some file systems
// (ext4) that it is being replaced, and they then write all of it out to the
// disk while it is closed, which costs a long text as much as grading it.
// Only a regular file is tried so: a named pipe opened to try it, and closed
// again, would hand its reader an end of file before the real output came.
std::FILE* openEmptied(const char* path) {
    FileKind kind;
    if (!findFileKind(path, kind) || kind != kRegularFile) return openFile(path, "wb");
    if (std::FILE* existing = openFile(path, "r+b")) {
        if (std::fseek(existing, 0, SEEK_END) == 0 && std::ftell(existing) == 0) return existing;
        std::fclose(existing);  // not empty, or no plain file
    }
    return openFile(path, "wb");
}

}  // namespace

TextReader::TextReader()
    : m_file(nullptr), m_buffer(nullptr), m_utf16Raw(nullptr), m_pos(0), m_end(0), m_held(0), m_carryCr(false),
      m_inputOver(false), m_atEnd(false), m_failed(false) {}

TextReader::~TextReader() { close(); }

bool TextReader::open(const char* path) {
    close();
    if (!path || !*path) return false;
    m_file = openFile(path, "rb");
    if (!m_file) return false;
    std::setvbuf(m_file, nullptr, _IONBF, 0);  // we read in our own large blocks
    m_buffer = static_cast<unsigned char*>(allocate(kBlockSize + kBlockPadding));
    m_pos = m_end = 0;
    m_carryCr = m_inputOver = m_atEnd = m_failed = false;
    // One byte is read at once, so that a name which opens but cannot be read
    // is refused here, before a caller creates or truncates any output for it.
    m_held = std::fread(m_buffer, 1, 1, m_file);
    if (!m_held && std::ferror(m_file)) {
        close();
        return false;
    }
    return true;
}

void TextReader::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_utf16.reset();
    m_document.reset();
    std::free(m_utf16Raw);
    m_utf16Raw = nullptr;
    m_pos = m_end = m_held = 0;
}

size_t TextReader::head(const unsigned char*& bytes, size_t size) {
    if (size > kBlockSize) size = kBlockSize;
    // A short read leaves the end (or the error) for the first refill to meet again.
    if (m_file && m_held < size) m_held += std::fread(m_buffer + m_held, 1, size - m_held, m_file);
    bytes = m_buffer;
    return m_held < size ? m_held : size;
}

void TextReader::readUtf16(bool bigEndian) {
    if (!m_file) return;
    m_utf16.reset(new Utf16Decoder(bigEndian));
    m_utf16Raw = static_cast<unsigned char*>(allocate(kUtf16RawSize));
    if (m_held > kUtf16RawSize) m_held = kUtf16RawSize;  // head() reads no more than a block
    std::memcpy(m_utf16Raw, m_buffer, m_held);
}

TextKind TextReader::readDocument(TextKind headKind) {
    if (!m_file) return TextKind::kBrokenDocument;
    TextKind kind = documentKind(m_file, headKind);
    if (isDocumentKind(kind)) {
        m_document.reset(new DocumentText);
        kind = m_document->open(m_file, kind);
    }
    // The bytes read ahead are the zip's, no part of the text.
    m_held = 0;
    if (!isDocumentKind(kind)) {
        m_document.reset();
        m_inputOver = true;
    }
    return kind;
}

// Reads the next raw block into the buffer from `from` on; gives where it ends.
size_t TextReader::readRaw(size_t from) {
    if (m_document) {
        size_t got = m_document->read(m_buffer + from, kBlockSize - from);
        if (!got) {
            m_inputOver = true;
            if (m_document->failed()) m_failed = true;
        }
        return from + got;
    }
    size_t held = m_held;
    m_held = 0;
    unsigned char* into = m_utf16 ? m_utf16Raw : m_buffer + from;
    size_t room = (m_utf16 ? kUtf16RawSize : kBlockSize - from) - held;
    size_t got = std::fread(into + held, 1, room, m_file);
    if (got < room) {
        m_inputOver = true;
        if (std::ferror(m_file)) m_failed = true;
    }
    if (!m_utf16) return from + held + got;
    size_t end = from + m_utf16->decode(m_utf16Raw, held + got, m_buffer + from);
    if (m_inputOver) end += m_utf16->finish(m_buffer + end);
    return end;
}

bool TextReader::refill() {
    m_pos = m_end = 0;
    while (m_end == 0) {
        if (m_inputOver || !m_file) {
            m_atEnd = true;
            return false;
        }
        // A CR carried over comes from a block before, so nothing is held then.
        size_t raw = 0;
        if (m_carryCr) m_buffer[raw++] = '\r';
        raw = readRaw(raw);
        m_carryCr = false;

        // The input ends at the first 0x1A; what follows it is never read.
        if (const void* mark = std::memchr(m_buffer, kEndMark, raw)) {
            raw = static_cast<size_t>(static_cast<const unsigned char*>(mark) - m_buffer);
            m_inputOver = true;
        }
        m_end = translateLineEnds(raw);
        std::memset(m_buffer + m_end, 0, kBlockPadding);
    }
    return true;
}

// CR LF becomes LF, in place: the output never runs ahead of the input. Most
// texts have no CR at all, or one a line, so the runs between CRs move whole.
// Once the output is a whole chunk or more behind, the bytes move a chunk at
// a time while the next CR is looked for: a chunk stored then never reaches a
// byte not yet read, and a text with a CR a line costs no call a line.
size_t TextReader::translateLineEnds(size_t raw) {
    size_t in = 0;
    size_t out = 0;
    for (;;) {
        size_t stop = raw;
#if LEXORIN_SSE2 && LEXORIN_FAST_BITS
        bool chunked = false;
        if (in - out >= 16) {
            const __m128i cr = _mm_set1_epi8('\r');
            while (in + 16 <= raw) {
                __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_buffer + in));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(m_buffer + out), chunk);
                unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)));
                if (crs) {
                    size_t at = lowestSetBit(crs);
                    in += at;
                    out += at;
                    chunked = true;
                    break;
                }
                in += 16;
                out += 16;
            }
        }
        if (chunked) {
            stop = in;
        } else
#endif
        {
            const void* cr = std::memchr(m_buffer + in, '\r', raw - in);
            if (cr) stop = static_cast<size_t>(static_cast<const unsigned char*>(cr) - m_buffer);
            if (out != in) std::memmove(m_buffer + out, m_buffer + in, stop - in);
            out += stop - in;
            in = stop;
        }
        if (stop == raw) return out;
        if (in + 1 < raw) {
            bool pair = m_buffer[in + 1] == '\n';
            m_buffer[out++] = pair ? '\n' : '\r';
            in += pair ? 2 : 1;
        } else if (!m_inputOver) {
            m_carryCr = true;  // its partner, if any, is in the next block
            return out;
        } else {
            m_buffer[out++] = '\r';  // a CR that ends the input stays
            return out;
        }
    }
}

bool TextReader::nextBlock(const unsigned char*& data, size_t& size) {
    if (m_pos >= m_end && !refill()) return false;
    data = m_buffer + m_pos;
    size = m_end - m_pos;
    m_pos = m_end;
    return true;
}

bool TextReader::readLine(char* line, int size) {
    int stored = 0;
    while (stored < size - 1) {
        int b = get();
        if (b < 0) break;
        line[stored++] = static_cast<char>(b);
        if (b == '\n') break;
    }
    if (stored == 0) return false;
    line[stored] = '\0';
    return true;
}

TextWriter::TextWriter()
    : m_file(nullptr), m_buffer(nullptr), m_used(0), m_failed(false) {}

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const char* path) {
    close();
    if (!path || !*path) return false;
    return begin(openEmptied(path));
}

bool TextWriter::openMade(const char* path) {
    close();
    if (!path || !*path) return false;
    return begin(openMadeFile(path));
}

bool TextWriter::begin(std::FILE* file) {
    m_file = file;
    if (!m_file) return false;
    std::setvbuf(m_file, nullptr, _IONBF, 0);  // we write in our own large blocks
    m_buffer = static_cast<char*>(allocate(kBufferSize));
    m_used = 0;
    m_failed = false;
    return true;
}

void TextWriter::flush() {
    if (m_used && m_copy) m_copy(m_buffer, m_used);
    if (m_used && !m_failed && std::fwrite(m_buffer, 1, m_used, m_file) != m_used) m_failed = true;
    m_used = 0;
}

bool TextWriter::close() {
    if (!m_file) return false;
    flush();
    m_copy = nullptr;
    if (std::fflush(m_file) != 0) m_failed = true;
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    return !m_failed;
}

void TextWriter::write(const char* data, size_t size) {
    while (size) {
        const char* lf = static_cast<const char*>(std::memchr(data, '\n', size));
        size_t run = lf ? static_cast<size_t>(lf - data) : size;
        while (run) {
            if (m_used == kBufferSize) flush();
            size_t take = kBufferSize - m_used;
            if (take > run) take = run;
            std::memcpy(m_buffer + m_used, data, take);
            m_used += take;
            data += take;
            size -= take;
            run -= take;
        }
        if (lf) {
            put('\n');
            ++data;
            --size;
        }
    }
}

void TextWriter::write(const char* text) {
    if (text) write(text, std::strlen(text));
}

// A run under half the buffer goes through it: the kernel copies a buffer
// that is in the cache faster than pages other threads have just made, which
// is most of what a page file is written from. A larger run goes to the file
// as it is, as the copy would cost more than it saves.
void TextWriter::writeRaw(const char* data, size_t size) {
    if (!size) return;  // an empty view may point nowhere, which memcpy must not be given
    if (size < kBufferSize / 2) {
        if (size > kBufferSize - m_used) flush();
        std::memcpy(m_buffer + m_used, data, size);
        m_used += size;
        return;
    }
    writeRawAtOnce(data, size);
}

void TextWriter::writeRawAtOnce(const char* data, size_t size) {
    flush();
    if (!size) return;
    if (m_copy) m_copy(data, size);
    if (!m_failed && std::fwrite(data, 1, size, m_file) != size) m_failed = true;
}

TextKind textKindOfFile(const char* path) {
    FileKind kind;
    if (!path || !findFileKind(path, kind) || kind != kRegularFile) return TextKind::kBytes;
    TextReader reader;
    if (!reader.open(path)) return TextKind::kBytes;
    const unsigned char* head;
    size_t size = reader.head(head, kKindHeadSize);
    TextKind textKind = textKindOf(head, size);
    return isZipKind(textKind) ? documentKind(reader.file(), textKind) : textKind;
}
