#include "text/text_file.h"

#include <cstdlib>
#include <cstring>

namespace {

const unsigned char kEndMark = 0x1A;

void* allocate(size_t size) {
    void* block = std::malloc(size);
    if (!block) std::abort();  // out of memory is a fatal stop
    return block;
}

}  // namespace

TextReader::TextReader()
    : m_file(nullptr), m_buffer(nullptr), m_pos(0), m_end(0), m_held(0), m_carryCr(false),
      m_inputOver(false), m_atEnd(false), m_failed(false) {}

TextReader::~TextReader() { close(); }

bool TextReader::open(const char* path) {
    close();
    if (!path || !*path) return false;
    m_file = std::fopen(path, "rb");
    if (!m_file) return false;
    std::setvbuf(m_file, nullptr, _IONBF, 0);  // we read in our own large blocks
    m_buffer = static_cast<unsigned char*>(allocate(kBlockSize + 1));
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
    m_pos = m_end = m_held = 0;
}

bool TextReader::refill() {
    m_pos = m_end = 0;
    while (m_end == 0) {
        if (m_inputOver || !m_file) {
            m_atEnd = true;
            return false;
        }
        size_t raw = m_held;
        m_held = 0;
        if (m_carryCr) m_buffer[raw++] = '\r';
        size_t got = std::fread(m_buffer + raw, 1, kBlockSize - raw, m_file);
        bool fileOver = got < kBlockSize - raw;
        if (fileOver) {
            m_inputOver = true;
            if (std::ferror(m_file)) m_failed = true;
        }
        raw += got;
        m_carryCr = false;

        // Translate in place: the output never runs ahead of the input.
        size_t out = 0;
        for (size_t in = 0; in < raw; ++in) {
            unsigned char b = m_buffer[in];
            if (b == kEndMark) {
                m_inputOver = true;
                break;
            }
            if (b == '\r') {
                if (in + 1 < raw) {
                    if (m_buffer[in + 1] == '\n') {
                        b = '\n';
                        ++in;
                    }
                } else if (!fileOver) {
                    m_carryCr = true;  // its partner, if any, is in the next block
                    break;
                }
            }
            m_buffer[out++] = b;
        }
        m_end = out;
    }
    return true;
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

TextWriter::TextWriter() : m_file(nullptr), m_buffer(nullptr), m_used(0), m_failed(false) {}

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const char* path) {
    close();
    if (!path || !*path) return false;
    m_file = std::fopen(path, "wb");
    if (!m_file) return false;
    std::setvbuf(m_file, nullptr, _IONBF, 0);  // we write in our own large blocks
    m_buffer = static_cast<char*>(allocate(kBufferSize));
    m_used = 0;
    m_failed = false;
    return true;
}

void TextWriter::flush() {
    if (m_used && !m_failed && std::fwrite(m_buffer, 1, m_used, m_file) != m_used)
        m_failed = true;
    m_used = 0;
}

bool TextWriter::close() {
    if (!m_file) return false;
    flush();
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
