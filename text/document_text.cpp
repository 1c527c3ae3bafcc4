#include "text/document_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const char kBody[] = "word/document.xml";
const size_t kBlock = 64 << 10;

// Where a part comes in the text; -1 for a part that holds no text a reader sees.
int placeOf(const std::string& name) {
    auto numbered = [&](const char* stem) {
        size_t length = std::strlen(stem);
        return name.compare(0, length, stem) == 0 && name.size() > length + 4 &&
               name.compare(name.size() - 4, 4, ".xml") == 0;
    };
    if (numbered("word/header")) return 0;
    if (name == kBody) return 1;
    if (numbered("word/footer")) return 2;
    if (name == "word/footnotes.xml") return 3;
    if (name == "word/endnotes.xml") return 4;
    return -1;
}

// header2.xml before header10.xml.
long numberOf(const std::string& name) {
    size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::strtol(name.c_str() + digits, nullptr, 10);
}

}  // namespace

TextKind DocumentText::open(std::FILE* file) {
    m_file = file;
    m_parts.clear();
    m_next = 0;
    m_inPart = false;
    m_text.clear();
    m_textUsed = 0;
    m_failed = false;
    std::vector<ZipEntry> entries;
    ZipFault fault;
    if (!readZipDirectory(file, entries, fault)) return TextKind::kBrokenDocument;
    bool hasBody = false;
    uint64_t total = 0;
    for (ZipEntry& entry : entries) {
        if (placeOf(entry.name) < 0) continue;
        hasBody = hasBody || entry.name == kBody;
        total += entry.size;
        bool ratioOk = entry.size <= kRatioFreeSize || entry.size / kMostPackRatio <= entry.packedSize;
        if (total > kMostDocumentSize || !ratioOk) return TextKind::kOversizedDocument;
        if (entry.flags & 1) return TextKind::kUnreadableDocument;
        m_parts.push_back(std::move(entry));
    }
    if (!hasBody) return TextKind::kZip;
    std::stable_sort(m_parts.begin(), m_parts.end(), [](const ZipEntry& a, const ZipEntry& b) {
        int placeA = placeOf(a.name), placeB = placeOf(b.name);
        if (placeA != placeB) return placeA < placeB;
        return numberOf(a.name) < numberOf(b.name);
    });
    m_block.resize(kBlock);
    return TextKind::kWordDocument;
}

bool DocumentText::nextPart() {
    if (m_next == m_parts.size()) return false;
    if (!m_member.open(m_file, m_parts[m_next++])) {
        m_failed = true;
        return false;
    }
    m_xml.finish();
    m_inPart = true;
    return true;
}

size_t DocumentText::read(unsigned char* out, size_t room) {
    while (m_textUsed == m_text.size()) {
        m_text.clear();
        m_textUsed = 0;
        if (m_failed) return 0;
        if (!m_inPart && !nextPart()) return 0;
        size_t got = m_member.read(m_block.data(), m_block.size());
        if (got) {
            m_xml.read(reinterpret_cast<const char*>(m_block.data()), got, m_text);
        } else if (m_member.fault() != ZipFault::kNone) {
            m_failed = true;
        } else {
            m_inPart = false;
        }
    }
    size_t take = std::min(room, m_text.size() - m_textUsed);
    std::memcpy(out, m_text.data() + m_textUsed, take);
    m_textUsed += take;
    return take;
}

TextKind checkDocument(std::FILE* file) {
    DocumentText document;
    TextKind kind = document.open(file);
    if (kind != TextKind::kWordDocument) return kind;
    std::vector<unsigned char> room(kBlock);
    while (document.read(room.data(), room.size())) {
    }
    return document.failed() ? document.failure() : TextKind::kWordDocument;
}

TextKind documentKind(std::FILE* file, TextKind headKind) {
    if (headKind == TextKind::kZip) {
        std::vector<ZipEntry> entries;
        ZipFault fault;
        if (!readZipDirectory(file, entries, fault)) return TextKind::kZip;
        bool hasBody = false;
        for (const ZipEntry& entry : entries) hasBody = hasBody || entry.name == kBody;
        if (!hasBody) return TextKind::kZip;
    }
    return checkDocument(file);
}
