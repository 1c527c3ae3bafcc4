/*
 * Finds the members of a zip through the directory at its end, then unpacks one member at a time
 * and checks it against that directory. readZipDirectory() fills the entries, and
 * ZipMemberReader::open() uses one to leave the file at the member's data. Each read() goes on
 * from the file's current position, so nothing else may move it between calls. The CRC-32 is
 * compared in the call after the last byte, so a caller has to read until 0 and then ask fault().
 */
#include "text/zip_archive.h"

#include <cstring>

#if LEXORIN_ZLIB
#include <zlib.h>
#endif

namespace {

const uint32_t kEndSignature = 0x06054b50;
const uint32_t kEntrySignature = 0x02014b50;
const uint32_t kLocalSignature = 0x04034b50;
const size_t kEndSize = 22;
const size_t kMostComment = 65535;
const size_t kPackedBlock = 64 << 10;

// Put together byte by byte, so the result does not depend on the machine's byte order: 50 4B
// gives 0x4B50.
uint16_t le16(const unsigned char* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t le32(const unsigned char* at) { return uint32_t(le16(at)) | uint32_t(le16(at + 2)) << 16; }

bool readAt(std::FILE* file, long offset, unsigned char* into, size_t size) {
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(into, 1, size, file) == size;
}

#if LEXORIN_ZLIB
uint32_t crcOf(uint32_t crc, const unsigned char* data, size_t size) {
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}
#else
// Without zlib (the browser's build, where the page unpacks the members and
// hands them over stored) the CRC-32 is computed here.
uint32_t crcOf(uint32_t crc, const unsigned char* data, size_t size) {
    // This inversion undoes the one at the end, so a sum can be carried from block to block,
    // starting at 0, as with zlib's crc32.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
#endif

}  // namespace

bool readZipDirectory(std::FILE* file, std::vector<ZipEntry>& entries, ZipFault& fault) {
    entries.clear();
    // Stands for every early return below; kNone is set only once the whole directory has passed.
    // After a failure `entries` may hold those read so far.
    fault = ZipFault::kBroken;
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(file);
    if (fileSize < static_cast<long>(kEndSize)) return false;
    // The end record lies within the last 22 bytes and a comment of at most 64 KiB.
    size_t tail = static_cast<size_t>(fileSize) < kEndSize + kMostComment ? static_cast<size_t>(fileSize)
                                                                           : kEndSize + kMostComment;
    std::vector<unsigned char> end(tail);
    if (!readAt(file, fileSize - static_cast<long>(tail), end.data(), tail)) return false;
    // One past the last place the record can start, since the loop lowers it before looking: in a
    // 22-byte file it is 1 and only place 0 is tried. Going backwards takes the record nearest the
    // end.
    size_t at = tail - kEndSize + 1;
    bool found = false;
    while (at-- > 0)
        if (le32(&end[at]) == kEndSignature) {
            found = true;
            break;
        }
    if (!found) return false;
    const unsigned char* record = &end[at];
    uint16_t count = le16(record + 10);
    uint32_t directorySize = le32(record + 12);
    uint32_t directoryOffset = le32(record + 16);
    // A directory on more than one disk, or zip64's (0xFFFF... marks), is not read.
    if (le16(record + 4) != 0 || le16(record + 6) != 0 || le16(record + 8) != count) return false;
    // Where the end record starts in the file. For 100,000 bytes the tail is 65,557; a record at
    // 65,535 in it gives 99,978. The directory must end by there, which also bounds the allocation
    // below. The sum is made in 64 bits so that it cannot wrap.
    uint64_t endOffset = static_cast<uint64_t>(fileSize) - tail + at;
    if (uint64_t(directoryOffset) + directorySize > endOffset) return false;

    std::vector<unsigned char> directory(directorySize);
    if (directorySize && !readAt(file, static_cast<long>(directoryOffset), directory.data(), directorySize))
        return false;
    size_t pos = 0;
    for (uint16_t n = 0; n < count; ++n) {
        if (pos + 46 > directory.size() || le32(&directory[pos]) != kEntrySignature) return false;
        const unsigned char* e = &directory[pos];
        ZipEntry entry;
        entry.flags = le16(e + 8);
        entry.method = le16(e + 10);
        entry.crc = le32(e + 16);
        entry.packedSize = le32(e + 20);
        entry.size = le32(e + 24);
        size_t nameLength = le16(e + 28), extraLength = le16(e + 30), commentLength = le16(e + 32);
        entry.headerOffset = le32(e + 42);
        // The fixed 46 bytes are followed by the name, extra field and comment; all must lie
        // within the directory before the name is copied.
        size_t next = pos + 46 + nameLength + extraLength + commentLength;
        if (next > directory.size()) return false;
        entry.name.assign(reinterpret_cast<const char*>(e + 46), nameLength);
        // 30 bytes are a local header without its name and extra field, whose lengths open() reads
        // later. Header and packed data have to fit before the directory.
        if (uint64_t(entry.headerOffset) + 30 + entry.packedSize > directoryOffset) return false;
        entries.push_back(std::move(entry));
        pos = next;
    }
    fault = ZipFault::kNone;
    return true;
}

#if LEXORIN_ZLIB
struct ZipMemberReader::Inflater {
    z_stream stream;
    bool ready;
    Inflater() : ready(false) {
        std::memset(&stream, 0, sizeof stream);
        ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK;  // raw deflate, as a zip holds it
    }
    ~Inflater() {
        // Only a stream that inflateInit2 has set up may be ended.
        if (ready) inflateEnd(&stream);
    }
};
#else
struct ZipMemberReader::Inflater {};
#endif

// Defined here, where Inflater is a complete type, as unique_ptr needs in order to delete it.
ZipMemberReader::ZipMemberReader() = default;
ZipMemberReader::~ZipMemberReader() = default;

// Gives 0 so that read() can return it directly; m_over makes later reads give 0 too, while
// m_fault keeps the reason.
size_t ZipMemberReader::fail(ZipFault fault) {
    m_fault = fault;
    m_over = true;
    return 0;
}

bool ZipMemberReader::open(std::FILE* file, const ZipEntry& entry) {
    m_file = file;
    m_entry = entry;
    m_inflater.reset();
    m_packedUsed = m_packedHeld = 0;
    m_packedLeft = entry.packedSize;
    m_given = 0;
    m_crc = 0;
    m_over = false;
    m_ended = false;
    m_fault = ZipFault::kNone;
    if (entry.flags & 1) return fail(ZipFault::kUnreadable), false;  // encrypted
    bool stored = entry.method == 0;
#if LEXORIN_ZLIB
    bool deflated = entry.method == 8;
#else
    bool deflated = false;
#endif
    if (!stored && !deflated) return fail(ZipFault::kUnreadable), false;
    // Equal sizes let read() take stored bytes straight from the file, counting only m_given.
    if (stored && entry.packedSize != entry.size) return fail(ZipFault::kBroken), false;
    unsigned char local[30];
    if (!readAt(file, static_cast<long>(entry.headerOffset), local, sizeof local) ||
        le32(local) != kLocalSignature)
        return fail(ZipFault::kBroken), false;
    // The lengths come from the local header, as its extra field may differ from the directory's.
    // A header at 0 with an 8-byte name and no extra field puts the data at 38.
    long data = static_cast<long>(entry.headerOffset) + 30 + le16(local + 26) + le16(local + 28);
    if (std::fseek(file, data, SEEK_SET) != 0) return fail(ZipFault::kBroken), false;
    m_packed.resize(kPackedBlock);
#if LEXORIN_ZLIB
    if (deflated) {
        m_inflater.reset(new Inflater);
        if (!m_inflater->ready) return fail(ZipFault::kBroken), false;
    }
#endif
    return true;
}

#if LEXORIN_ZLIB
// Unpacks into `out` (`room` bytes, at least 1) what the packed data gives;
// gives the bytes made, or -1 when the data is broken. Sets m_ended at the
// end of the deflated stream.
long ZipMemberReader::inflateSome(unsigned char* out, size_t room) {
    z_stream& z = m_inflater->stream;
    // inflate can take input without making output, so this goes on until there is some. A result
    // of 0 therefore means that the stream has ended.
    for (;;) {
        if (m_packedUsed == m_packedHeld && m_packedLeft) {
            size_t want = m_packedLeft < kPackedBlock ? m_packedLeft : kPackedBlock;
            if (std::fread(m_packed.data(), 1, want, m_file) != want) return -1;
            m_packedLeft -= static_cast<uint32_t>(want);
            m_packedUsed = 0;
            m_packedHeld = want;
        }
        z.next_in = m_packed.data() + m_packedUsed;
        z.avail_in = static_cast<uInt>(m_packedHeld - m_packedUsed);
        z.next_out = out;
        z.avail_out = static_cast<uInt>(room);
        int status = inflate(&z, Z_NO_FLUSH);
        // Input that inflate did not take stays in m_packed for the next round or call.
        m_packedUsed = m_packedHeld - z.avail_in;
        long made = static_cast<long>(room - z.avail_out);
        if (status == Z_STREAM_END) {
            m_ended = true;
            return made;
        }
        // Z_BUF_ERROR only says that no progress was possible; the next round may load more input.
        if (status != Z_OK && status != Z_BUF_ERROR) return -1;
        if (made) return made;
        // No output and nothing more to give it: the data ends too soon.
        if (m_packedUsed == m_packedHeld && !m_packedLeft) return -1;
    }
}
#endif

size_t ZipMemberReader::read(unsigned char* out, size_t room) {
    if (m_over || !room) return 0;
    // Cannot wrap, because `room` is cut to what is left before anything is unpacked.
    uint32_t left = m_entry.size - m_given;
    if (left == 0) {
#if LEXORIN_ZLIB
        // The stream must end here: a byte more is a member larger than it says.
        unsigned char spare;
        // All the bytes may be out before inflate has met the end mark. Asking for one more gives
        // 0 once it has, 1 for surplus data and -1 for broken data.
        while (m_inflater && !m_ended) {
            long made = inflateSome(&spare, 1);
            if (made != 0) return fail(ZipFault::kBroken);
        }
#endif
        if (m_crc != m_entry.crc) return fail(ZipFault::kBroken);
        m_over = true;
        return 0;
    }
    // Never more than the directory says.
    if (room > left) room = left;
    size_t made;
    if (!m_inflater) {
        made = std::fread(out, 1, room, m_file);
        if (made != room) return fail(ZipFault::kBroken);
    } else {
#if LEXORIN_ZLIB
        if (m_ended) return fail(ZipFault::kBroken);  // ended before its size
        long got = inflateSome(out, room);
        // Bytes are still due here, so a stream that ends without giving one is as broken as a
        // failed one.
        if (got <= 0) return fail(ZipFault::kBroken);
        made = static_cast<size_t>(got);
#else
        return fail(ZipFault::kUnreadable);
#endif
    }
    // The sum runs over unpacked bytes in the order given, whatever sizes the caller asks for.
    m_crc = crcOf(m_crc, out, made);
    m_given += static_cast<uint32_t>(made);
    return made;
}
