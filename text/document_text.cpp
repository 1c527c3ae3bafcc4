/*
 * Chooses the parts of a zipped document that hold text and gives them out as one stream of text.
 * open() turns the zip's directory into m_parts and an ordered list of passes over them. read()
 * then works through the passes on demand: nextPart() opens a member, a block is unpacked into
 * m_block, and an XML reader appends its text to m_text, from which the caller is served. The
 * readers and m_member keep state between calls, so passes run strictly in order, and open() must
 * have given a document kind before read() is called, since only then is m_block sized.
 */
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
        // Something must stand between stem and ending: "word/header1.xml" has 16 characters, more
        // than 11 + 4, and passes, while "word/header.xml" has exactly 15 and does not.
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
    // "word/header10.xml" gives 10, as strtol stops at the dot; a name without digits gives 0 and
    // so comes first.
    size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::strtol(name.c_str() + digits, nullptr, 10);
}

}  // namespace

namespace {

const char kOdfContent[] = "content.xml";
const char kOdfStyles[] = "styles.xml";
const char kOdfType[] = "mimetype";
// The most a "mimetype" member may hold: its type and a little more.
const uint32_t kMostTypeSize = 256;

bool isOdfPart(const std::string& name) { return name == kOdfType || name == kOdfStyles || name == kOdfContent; }

// Each part's size counts once, however often it is read: the bounds are of
// what the file packs, checked before any of it is unpacked.
TextKind boundsKind(const std::vector<ZipEntry>& parts, bool odf) {
    uint64_t total = 0;
    for (const ZipEntry& entry : parts) {
        total += entry.size;
        // Dividing cannot overflow as multiplying the packed size might. It rounds down: a part of
        // 2,000,099 bytes gives 20,000, so it passes when packed in 20,000 bytes or more.
        bool ratioOk = entry.size <= kRatioFreeSize || entry.size / kMostPackRatio <= entry.packedSize;
        if (total > kMostDocumentSize || !ratioOk) return odf ? TextKind::kOversizedOpenDocument : TextKind::kOversizedDocument;
        // Bit 0 of a zip member's flags marks it as encrypted.
        if (entry.flags & 1) return odf ? TextKind::kUnreadableOpenDocument : TextKind::kUnreadableDocument;
    }
    return odf ? TextKind::kOpenDocument : TextKind::kWordDocument;
}

bool isBody(const ZipEntry& entry) { return entry.name == kBody; }

// Whether a directory is a Word document's, or may be an OpenDocument
// text's (its "mimetype" says which).
bool namesDocument(const std::vector<ZipEntry>& entries) {
    bool content = false, type = false;
    for (const ZipEntry& entry : entries) {
        if (isBody(entry)) return true;
        content = content || entry.name == kOdfContent;
        type = type || entry.name == kOdfType;
    }
    // Either name alone may occur in some other zip, so both are asked for.
    return content && type;
}

}  // namespace

TextKind DocumentText::open(std::FILE* file, TextKind headKind) {
    m_file = file;
    m_parts.clear();
    m_passes.clear();
    m_next = 0;
    m_inPart = false;
    m_text.clear();
    m_textUsed = 0;
    m_failed = false;
    m_odf = false;
    m_odfXml = OdfXmlText();
    std::vector<ZipEntry> entries;
    ZipFault fault;
    if (!readZipDirectory(file, entries, fault))
        return headKind == TextKind::kOpenDocument ? TextKind::kBrokenOpenDocument : TextKind::kBrokenDocument;
    bool word = false;
    for (const ZipEntry& entry : entries) word = word || isBody(entry);
    // Nothing has been moved out of `entries` yet, so openOdf() gets the directory whole. A zip
    // with a Word body is taken as Word, whatever else it holds.
    if (!word) return openOdf(entries);
    for (ZipEntry& entry : entries)
        if (placeOf(entry.name) >= 0) m_parts.push_back(std::move(entry));
    // Only the chosen parts count towards the bounds; pictures and other members are never
    // unpacked here.
    TextKind kind = boundsKind(m_parts, false);
    if (kind != TextKind::kWordDocument) return kind;
    // Being stable, the sort leaves parts of equal place and number in the order of the directory.
    std::stable_sort(m_parts.begin(), m_parts.end(), [](const ZipEntry& a, const ZipEntry& b) {
        int placeA = placeOf(a.name), placeB = placeOf(b.name);
        if (placeA != placeB) return placeA < placeB;
        return numberOf(a.name) < numberOf(b.name);
    });
    // Passes name parts by index, so they are made only after the sort. For a Word document the
    // second field is not looked at.
    for (size_t k = 0; k < m_parts.size(); ++k) m_passes.push_back({k, OdfPass::kBody});
    m_block.resize(kBlock);
    return TextKind::kWordDocument;
}

TextKind DocumentText::openOdf(std::vector<ZipEntry>& entries) {
    for (ZipEntry& entry : entries)
        if (isOdfPart(entry.name)) m_parts.push_back(std::move(entry));
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [](const ZipEntry& a, const ZipEntry& b) { return a.name == kOdfType && b.name != kOdfType; });
    if (m_parts.empty() || m_parts[0].name != kOdfType) return TextKind::kZip;
    // An index equal to the size means "not found". When a name occurs twice, the later entry is
    // the one read.
    size_t content = m_parts.size(), styles = m_parts.size();
    for (size_t k = 0; k < m_parts.size(); ++k) {
        if (m_parts[k].name == kOdfContent) content = k;
        if (m_parts[k].name == kOdfStyles) styles = k;
    }
    if (content == m_parts.size()) return TextKind::kZip;
    // What the "mimetype" says: an OpenDocument text, or some other kind of
    // OpenDocument (a spreadsheet, a presentation), which is no text.
    const ZipEntry& type = m_parts[0];
    if (type.size > kMostTypeSize) return TextKind::kZip;
    // Set before anything is unpacked, so that failure() names the OpenDocument kinds; taken back
    // below when the type proves to be another.
    m_odf = true;
    TextKind kind = boundsKind(m_parts, true);
    if (kind != TextKind::kOpenDocument) return kind;
    // The spare byte leaves room for the read that finds the end, even after a full 256 bytes.
    unsigned char typeText[kMostTypeSize + 1];
    size_t got = 0;
    if (!m_member.open(m_file, type)) return failure();
    for (size_t n; (n = m_member.read(typeText + got, sizeof typeText - got)) > 0;) got += n;
    if (m_member.fault() != ZipFault::kNone) return failure();
    const size_t typeLength = std::strlen(kOpenDocumentType);
    // Only the beginning is compared, so a line break after the type still matches.
    if (got < typeLength || std::memcmp(typeText, kOpenDocumentType, typeLength) != 0) {
        m_odf = false;
        return TextKind::kZip;
    }
    // Footers come after the body, so the styles part is opened a second time instead of its
    // footers being kept from the first pass.
    if (styles < m_parts.size()) m_passes.push_back({styles, OdfPass::kHeaders});
    m_passes.push_back({content, OdfPass::kBody});
    if (styles < m_parts.size()) m_passes.push_back({styles, OdfPass::kFooters});
    m_passes.push_back({content, OdfPass::kFootnotes});
    m_passes.push_back({content, OdfPass::kEndnotes});
    m_block.resize(kBlock);
    return TextKind::kOpenDocument;
}

TextKind DocumentText::failure() const {
    // Asks m_member for the fault of the member last opened, so it must be called before another
    // is opened.
    bool unreadable = m_member.fault() == ZipFault::kUnreadable;
    if (m_odf) return unreadable ? TextKind::kUnreadableOpenDocument : TextKind::kBrokenOpenDocument;
    return unreadable ? TextKind::kUnreadableDocument : TextKind::kBrokenDocument;
}

// A pass of footers or notes is made only where an earlier pass met them.
bool DocumentText::wanted(const Pass& pass) const {
    if (!m_odf) return true;
    switch (pass.odf) {
    case OdfPass::kFooters: return m_odfXml.metFooters();
    case OdfPass::kFootnotes: return m_odfXml.metFootnotes();
    case OdfPass::kEndnotes: return m_odfXml.metEndnotes();
    default: return true;
    }
}

// Passes are judged here, when their turn comes, and not in openOdf(), because what the earlier
// passes met is known only once they have run. False means the end or a member that would not
// open; m_failed tells which.
bool DocumentText::nextPart() {
    while (m_next < m_passes.size() && !wanted(m_passes[m_next])) ++m_next;
    if (m_next == m_passes.size()) return false;
    const Pass& pass = m_passes[m_next++];
    if (!m_member.open(m_file, m_parts[pass.part])) {
        m_failed = true;
        return false;
    }
    if (m_odf) m_odfXml.start(pass.odf);
    else m_xml.finish();
    m_inPart = true;
    return true;
}

size_t DocumentText::read(unsigned char* out, size_t room) {
    // Goes round until there is text to give, because a block may hold nothing but markup, and a 0
    // returned then would look like the end. For the same reason `room` must not be 0.
    while (m_textUsed == m_text.size()) {
        m_text.clear();
        m_textUsed = 0;
        // Looked at only once m_text is used up, so the text made before a fault still reaches the
        // caller.
        if (m_failed) return 0;
        if (!m_inPart && !nextPart()) return 0;
        size_t got = m_member.read(m_block.data(), m_block.size());
        if (got) {
            const char* xml = reinterpret_cast<const char*>(m_block.data());
            if (m_odf) m_odfXml.read(xml, got, m_text);
            else m_xml.read(xml, got, m_text);
        } else if (m_member.fault() != ZipFault::kNone) {
            m_failed = true;
        } else {
            // The part ended without a fault; the next turn of the loop opens the following pass.
            m_inPart = false;
        }
    }
    size_t take = std::min(room, m_text.size() - m_textUsed);
    std::memcpy(out, m_text.data() + m_textUsed, take);
    m_textUsed += take;
    return take;
}

TextKind checkDocument(std::FILE* file, TextKind headKind) {
    DocumentText document;
    TextKind kind = document.open(file, headKind);
    if (!isDocumentKind(kind)) return kind;
    std::vector<unsigned char> room(kBlock);
    // The text is dropped; reading to the end is what brings out a fault in a later part.
    while (document.read(room.data(), room.size())) {
    }
    return document.failed() ? document.failure() : kind;
}

TextKind documentKind(std::FILE* file, TextKind headKind) {
    // Only a plain zip is tested by its names first. With a document's head, a directory that
    // cannot be read must come out as a broken document, which open() sees to.
    if (headKind == TextKind::kZip) {
        std::vector<ZipEntry> entries;
        ZipFault fault;
        if (!readZipDirectory(file, entries, fault) || !namesDocument(entries)) return TextKind::kZip;
    }
    return checkDocument(file, headKind);
}
