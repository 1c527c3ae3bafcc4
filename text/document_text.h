// The text of a Word document (.docx) as a reader sees it, as UTF-8, read
// in pieces straight from the zip: its headers, its body, its footers, its
// footnotes and its endnotes, in that order, each part's text as
// WordXmlText reads it. Nothing is held whole: each member is unpacked a
// block at a time. What is unpacked is bounded, so that a small file which
// unpacks to gigabytes (a zip bomb) is refused by what its directory says,
// before any of it is unpacked.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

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
    // chooses the parts. Gives kWordDocument when they can be read, or what
    // the file is instead: kZip when it is no Word document, kBrokenDocument,
    // kOversizedDocument, kUnreadableDocument.
    TextKind open(std::FILE* file);
    // Up to `room` bytes of the text; 0 at its end. failed() after 0 tells a
    // part that proved broken on the way.
    size_t read(unsigned char* out, size_t room);
    bool failed() const { return m_failed; }
    // After open(): the parts read, in their order.
    const std::vector<ZipEntry>& parts() const { return m_parts; }
    // After failed(): kBrokenDocument, or kUnreadableDocument for a part packed in a way not read here.
    TextKind failure() const {
        return m_member.fault() == ZipFault::kUnreadable ? TextKind::kUnreadableDocument : TextKind::kBrokenDocument;
    }

private:
    bool nextPart();

    std::FILE* m_file = nullptr;
    std::vector<ZipEntry> m_parts;
    size_t m_next = 0;
    ZipMemberReader m_member;
    bool m_inPart = false;
    WordXmlText m_xml;
    std::vector<unsigned char> m_block;
    std::string m_text;     // text made and not yet given
    size_t m_textUsed = 0;
    bool m_failed = false;
};

// Reads the whole text of the document in `file` once, to see that every
// part unpacks as its directory says, without keeping it: kWordDocument, or
// the kind that open() or a broken part gives.
TextKind checkDocument(std::FILE* file);

// What the zip in `file` is, whose head showed `headKind` (kZip or
// kWordDocument): a Word document's names may all lie past the bytes looked
// at, so a zip whose directory holds a document's body is one too. A
// document is then read through once (checkDocument); a zip that is none,
// or has no directory to read, stays kZip.
TextKind documentKind(std::FILE* file, TextKind headKind);
