// The text of a Word document (.docx) or an OpenDocument text (.odt) as a
// reader sees it, as UTF-8, read in pieces straight from the zip: its
// headers, its body, its footers, its footnotes and its endnotes, in that
// order, each part's text as WordXmlText or OdfXmlText reads it (an .odt
// holds its headers and footers in one part and its notes within the body,
// so those parts are read once for each kind of text, and again only where
// the pass before met that kind). Nothing is held whole: each member is
// unpacked a block at a time. What is unpacked is bounded, so that a small file which
// unpacks to gigabytes (a zip bomb) is refused by what its directory says,
// before any of it is unpacked.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "text/odf_xml_text.h"
#include "text/text_decoding.h"
#include "text/word_xml_text.h"
#include "text/zip_archive.h"

// The most a document's parts may unpack to, together; and the most one
// part may unpack to for each byte it is packed in, once it is larger than
// kRatioFreeSize. Word's XML packs about 10 to 1, a bomb a thousand to one.
const uint64_t kMostDocumentSize = uint64_t(256) << 20;
const uint32_t kMostPackRatio = 100;
const uint32_t kRatioFreeSize = 1 << 20;

class DocumentText {
public:
    // Reads the directory of the zip in `file` (which stays the caller's) and
    // chooses the parts. Gives kWordDocument or kOpenDocument when they can
    // be read, or what the file is instead: kZip when it is no such document,
    // or one that is broken, oversized or unreadable (kBrokenDocument, ...,
    // kBrokenOpenDocument, ...). `headKind` is what the file's head showed:
    // a zip whose directory cannot be read is a broken document of that kind.
    TextKind open(std::FILE* file, TextKind headKind = TextKind::kZip);
    // Up to `room` bytes of the text; 0 at its end. failed() after 0 tells a
    // part that proved broken on the way.
    size_t read(unsigned char* out, size_t room);
    bool failed() const { return m_failed; }
    // After open(): the parts it reads, each once, in the order of the
    // directory; an .odt's "mimetype" first, which tells what it is.
    const std::vector<ZipEntry>& parts() const { return m_parts; }
    // After failed(): broken, or unreadable for a part packed in a way not read here.
    TextKind failure() const;

private:
    // One reading of a part: its index in m_parts and, for an .odt, what the pass reads.
    struct Pass {
        size_t part;
        OdfPass odf;
    };
    TextKind openOdf(std::vector<ZipEntry>& entries);
    bool nextPart();
    bool wanted(const Pass& pass) const;

    std::FILE* m_file = nullptr;
    bool m_odf = false;
    std::vector<ZipEntry> m_parts;
    std::vector<Pass> m_passes;
    size_t m_next = 0;
    ZipMemberReader m_member;
    bool m_inPart = false;
    WordXmlText m_xml;
    OdfXmlText m_odfXml;
    std::vector<unsigned char> m_block;
    std::string m_text;     // text made and not yet given
    size_t m_textUsed = 0;
    bool m_failed = false;
};

// Reads the whole text of the document in `file` once, to see that every
// part unpacks as its directory says, without keeping it: kWordDocument or
// kOpenDocument, or the kind that open() or a broken part gives.
TextKind checkDocument(std::FILE* file, TextKind headKind = TextKind::kZip);

// What the zip in `file` is, whose head showed `headKind` (kZip,
// kWordDocument or kOpenDocument): a document's names may all lie past the
// bytes looked at, so a zip whose directory holds a document's body is one
// too. A document is then read through once (checkDocument); a zip that is
// none, or has no directory to read, stays kZip.
TextKind documentKind(std::FILE* file, TextKind headKind);
