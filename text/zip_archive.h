// A zip archive read from its central directory, and the bytes of one of its
// members unpacked in pieces. Only what a document needs: stored and deflated
// members, no encryption, no zip64. The directory says how large a member is
// unpacked; no member gives more bytes than it says, so a member that lies
// about its size cannot fill the memory or the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    uint16_t flags = 0;
    uint16_t method = 0;       // 0 stored, 8 deflated
    uint32_t crc = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0;         // unpacked
    uint32_t headerOffset = 0; // of its local header
};

enum class ZipFault {
    kNone,
    kBroken,      // no directory, or one that does not fit the file; a member's data that does not unpack
    kUnreadable,  // encrypted, or packed in a way not read here
};

// Reads the central directory of the zip in `file` (positioned anywhere; the
// file stays the caller's). Gives false with the fault when there is none that
// makes sense. What is read is bounded by the file: the directory lies
// within it, and holds at most 65,535 entries.
bool readZipDirectory(std::FILE* file, std::vector<ZipEntry>& entries, ZipFault& fault);

// One member's bytes, unpacked as they are asked for. A member whose data
// gives other than the directory's size, or other than its CRC-32, is broken.
class ZipMemberReader {
public:
    ZipMemberReader();
    ~ZipMemberReader();
    ZipMemberReader(const ZipMemberReader&) = delete;
    ZipMemberReader& operator=(const ZipMemberReader&) = delete;

    bool open(std::FILE* file, const ZipEntry& entry);
    // Up to `room` bytes of the member into `out`; 0 at its end or on a fault.
    size_t read(unsigned char* out, size_t room);
    ZipFault fault() const { return m_fault; }

private:
    struct Inflater;
    size_t fail(ZipFault fault);
    long inflateSome(unsigned char* out, size_t room);

    std::FILE* m_file = nullptr;
    ZipEntry m_entry;
    std::unique_ptr<Inflater> m_inflater;
    std::vector<unsigned char> m_packed;  // a block of the packed data
    size_t m_packedUsed = 0;
    size_t m_packedHeld = 0;
    uint32_t m_packedLeft = 0;  // not yet read from the file
    uint32_t m_given = 0;       // unpacked bytes given so far
    uint32_t m_crc = 0;
    bool m_over = false;
    bool m_ended = false;  // the deflated stream has ended
    ZipFault m_fault = ZipFault::kNone;
};
