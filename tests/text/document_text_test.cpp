// A Word document and an OpenDocument text read as the text a reader sees:
// the XML of their parts in pieces cut anywhere, the parts from the zip in
// their order, and what a broken, oversized or encrypted document is found to be.
#include "text/document_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/test_files.h"
#include "text/text_file.h"

namespace {

std::string documentPath(const char* name) { return sourcePath("tests/fixtures/documents") + "/" + name; }

// The cuts must rise and stay within the XML, since end - from is unsigned; a cut at 0 or at the
// size hands the reader an empty piece. Each call makes a new reader, so no state is left from the
// cut tried before.
std::string textOfXml(const std::string& xml, const std::vector<size_t>& cuts) {
    WordXmlText reader;
    std::string text;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(xml.size());
    for (size_t end : ends) {
        reader.read(xml.data() + from, end - from, text);
        from = end;
    }
    reader.finish();
    return text;
}

// The text must be the same however the input is cut, so a half-read tag, entity or CDATA end has
// to be carried over to the next piece. The last case adds tags of more than 5000 bytes whose
// closing slash must still count: the w:t opens no text, so "no" is dropped, and the w:p gives one
// line feed.
TEST(WordXmlText, GivesWhatAReaderSeesInPiecesCutAnywhere) {
    // A paragraph's end gives a line feed even when the paragraph is empty, so the second case
    // ends in four: one from w:cr, one from its paragraph and two from the empty ones. Letters
    // count inside w:t alone. An entity that names no character becomes U+FFFD. Within w:del and
    // mc:Fallback nothing is given, not even the line feed of a paragraph.
    const struct {
        const char* name;
        std::string xml;
        std::string text;
    } kCases[] = {
        {"runs of a paragraph", "<w:p><w:r><w:t>Re</w:t></w:r><w:r><w:t xml:space=\"preserve\">ad </w:t></w:r></w:p>",
         "Read \n"},
        {"paragraphs, an empty one, a tab and breaks",
         "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/></w:r></w:p><w:p/><w:p></w:p>",
         "a\tb\nc\n\n\n\n"},
        {"tab stops of the paragraph are no tabs",
         "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
         "x\n"},
        {"entities", "<w:t>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos; &#233;&#x4E2D;&#X1F600; &#0; &bogus; &#xZZ;</w:t>",
         "<a> & \"b\" 'c' \xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"text outside a run's text is none", "<w:p>stray<w:r>text<w:t>seen</w:t>after</w:r></w:p>", "seen\n"},
        {"a tracked insertion kept, a deletion dropped",
         "<w:ins><w:r><w:t>new </w:t></w:r></w:ins><w:del><w:r><w:delText>old</w:delText><w:t>gone</w:t>"
         "</w:r><w:p/></w:del><w:moveFrom><w:r><w:t>moved</w:t></w:r></w:moveFrom><w:t>end</w:t>",
         "new end"},
        {"a field code dropped, its result kept",
         "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:t>7</w:t></w:r>", "7"},
        {"a text box once, not its fallback copy",
         "<mc:AlternateContent><mc:Choice><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent>"
         "</mc:Choice><mc:Fallback><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent>"
         "</mc:Fallback></mc:AlternateContent>",
         "box\n"},
        {"a comment and a declaration", "<?xml version=\"1.0\"?><!-- <w:t>no</w:t> --><w:t>yes</w:t>", "yes"},
        {"CDATA as it stands", "<w:t><![CDATA[a <b> & ]] c]]></w:t><![CDATA[outside]]>", "a <b> & ]] c"},
        {"a > inside a quoted attribute", "<w:t a=\"x>y\" b='>'>t</w:t>", "t"},
        {"the separator notes are no text",
         "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
         "<w:footnote w:id=\"1\"><w:p><w:r><w:t>note</w:t></w:r></w:p></w:footnote>",
         "note\n"},
        {"a lone close of a hidden element", "</w:del><w:t>a</w:t>", "a"},
        {"tags longer than is kept of them",
         "<w:t a=\"" + std::string(5000, 'x') + "\"/>no<w:p b=\"" + std::string(5000, 'y') + "\"/><w:t>yes</w:t>",
         "\nyes"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOfXml(c.xml, {}), c.text);
        // Both ends are tried too, where one of the two pieces is empty. The trace names the cut,
        // so a failure shows the byte at which the reader lost its state.
        for (size_t cut = 0; cut <= c.xml.size(); ++cut) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(textOfXml(c.xml, {cut}), c.text);
        }
        std::vector<size_t> everyByte;
        for (size_t cut = 1; cut < c.xml.size(); ++cut) everyByte.push_back(cut);
        EXPECT_EQ(textOfXml(c.xml, everyByte), c.text);
    }
}

// An OpenDocument part's XML read in one pass, in pieces cut at `cuts`.
std::string textOfOdf(const std::string& xml, OdfPass pass, const std::vector<size_t>& cuts) {
    OdfXmlText reader;
    // start() picks the pass and has to come before the first read(). Unlike the Word reader, this
    // one gets no call after the last piece.
    reader.start(pass);
    std::string text;
    size_t from = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(xml.size());
    for (size_t end : ends) {
        reader.read(xml.data() + from, end - from, text);
        from = end;
    }
    return text;
}

// Elements are told apart by their full names: style:header-style is no header, while
// style:header-left and style:footer-first count as header and footer. A note's class may stand in
// double or single quotes, and its text is given by the pass for that class, without the mark.
TEST(OdfXmlText, GivesWhatAReaderSeesInPiecesCutAnywhere) {
    // In the body's pass text counts inside office:text alone, so those cases wrap their XML in
    // it; the cases for headers and footers do without.
    const std::string body = "<office:text>", end = "</office:text>";
    // A run of blanks becomes one space, and none is left at either end of a paragraph or beside a
    // line break. text:s adds to the blank that was typed: "a " and one text:s make two spaces. A
    // text:c of 100000 gives 16, which is the length of that attribute with the blank before it,
    // so a few bytes cannot unpack into a huge text.
    const struct {
        const char* name;
        OdfPass pass;
        std::string xml;
        std::string text;
    } kCases[] = {
        {"white space collapsed, none at a paragraph's ends", OdfPass::kBody,
         body + "<text:p>  Read \n\t the <text:span> book </text:span>  now \r\n</text:p>" + end, "Read the book now\n"},
        {"spaces, tabs and line breaks as they stand", OdfPass::kBody,
         body + "<text:p>a <text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d <text:line-break/> e</text:p>" + end,
         "a  b   c\td\ne\n"},
        {"no more spaces from one tag than its bytes", OdfPass::kBody,
         body + "<text:p>a<text:s text:c=\"100000\"/>b</text:p>" + end, "a" + std::string(16, ' ') + "b\n"},
        {"headings, empty paragraphs, lists with their stored labels, tables", OdfPass::kBody,
         body + "<text:h text:outline-level=\"1\">Title</text:h><text:p/><text:p></text:p><text:list><text:list-item>"
                "<text:number>1.</text:number><text:p>one</text:p></text:list-item></text:list><table:table>"
                "<table:table-row><table:table-cell><text:p>cell</text:p></table:table-cell></table:table-row>"
                "</table:table>" + end,
         "Title\n\n\none\ncell\n"},
        {"text outside paragraphs and outside the body is none", OdfPass::kBody,
         "<text:p>before</text:p>" + body + "stray<text:sequence-decls>decl</text:sequence-decls><text:p>seen</text:p>"
                "<text:table-of-content-source><text:index-title-template>Contents</text:index-title-template>"
                "</text:table-of-content-source>" + end,
         "seen\n"},
        {"a text box's paragraph begins a line of its own", OdfPass::kBody,
         body + "<text:p>See<draw:frame><svg:title>t</svg:title><svg:desc>d</svg:desc><draw:text-box><text:p>box</text:p>"
                "</draw:text-box></draw:frame> after</text:p>" + end,
         "See\nbox\nafter\n"},
        {"a tracked insertion kept, the deletion's record dropped", OdfPass::kBody,
         body + "<text:tracked-changes><text:changed-region><text:deletion><office:change-info><dc:creator>T"
                "</dc:creator></office:change-info><text:p>old</text:p></text:deletion></text:changed-region>"
                "</text:tracked-changes><text:p>a <text:change-start/>new<text:change-end/> <text:change/>end</text:p>" + end,
         "a new end\n"},
        {"comments, ruby text and binary data dropped", OdfPass::kBody,
         body + "<text:p>x<office:annotation><dc:creator>T</dc:creator><text:p>note</text:p></office:annotation>y"
                "<text:ruby><text:ruby-base>z</text:ruby-base><text:ruby-text>zi</text:ruby-text></text:ruby>"
                "<draw:frame><draw:image><office:binary-data>QUJD</office:binary-data></draw:image></draw:frame></text:p>" + end,
         "xyz\n"},
        {"entities, a comment and CDATA", OdfPass::kBody,
         body + "<text:p>&lt;a&gt; &amp;&#x4E2D;<!-- <text:p>no</text:p> --><![CDATA[ raw  <b> ]]></text:p>" + end,
         "<a> &\xE4\xB8\xAD raw <b>\n"},
        {"notes in the body: neither their mark nor their text", OdfPass::kBody,
         body + "<text:p>A<text:note text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
                "<text:note-body><text:p>foot</text:p></text:note-body></text:note> b</text:p>" + end,
         "A b\n"},
        {"the footnotes' pass: their text alone", OdfPass::kFootnotes,
         body + "<text:p>A<text:note text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
                "<text:note-body><text:p>foot</text:p></text:note-body></text:note><text:note text:note-class=\"endnote\">"
                "<text:note-body><text:p>end</text:p></text:note-body></text:note> b</text:p>" + end,
         "foot\n"},
        {"the endnotes' pass", OdfPass::kEndnotes,
         body + "<text:p>A<text:note text:note-class=\"footnote\"><text:note-body><text:p>foot</text:p></text:note-body>"
                "</text:note><text:note text:note-class='endnote'><text:note-body><text:p>end</text:p></text:note-body>"
                "</text:note></text:p>" + end,
         "end\n"},
        {"the headers' pass", OdfPass::kHeaders,
         "<office:master-styles><style:master-page><style:header-style>no</style:header-style><style:header><text:p>"
         "head</text:p></style:header><style:footer><text:p>foot</text:p></style:footer><style:header-left><text:p>"
         "left</text:p></style:header-left></style:master-page></office:master-styles>",
         "head\nleft\n"},
        {"the footers' pass", OdfPass::kFooters,
         "<style:master-page><style:header><text:p>head</text:p></style:header><style:footer><text:p>foot</text:p>"
         "</style:footer><style:footer-first><text:p>first</text:p></style:footer-first></style:master-page>",
         "foot\nfirst\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOfOdf(c.xml, c.pass, {}), c.text);
        // A blank at the end of one piece and another at the start of the next must still make a
        // single space, so these cuts check the reader's memory of white space as well as of tags.
        for (size_t cut = 0; cut <= c.xml.size(); ++cut) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(textOfOdf(c.xml, c.pass, {cut}), c.text);
        }
        std::vector<size_t> everyByte;
        for (size_t cut = 1; cut < c.xml.size(); ++cut) everyByte.push_back(cut);
        EXPECT_EQ(textOfOdf(c.xml, c.pass, everyByte), c.text);
    }
}

// A pass tells what a later one is to read: the footers, the footnotes, the endnotes.
TEST(OdfXmlText, APassSaysWhatTheLaterOnesRead) {
    // One reader serves both passes and text is not cleared between them, so the last line checks
    // what the two gave together.
    OdfXmlText reader;
    std::string text;
    reader.start(OdfPass::kHeaders);
    const std::string styles = "<style:master-page><style:header><text:p>h</text:p></style:header></style:master-page>";
    reader.read(styles.data(), styles.size(), text);
    EXPECT_FALSE(reader.metFooters());
    // The headers' pass leaves the footer's text out, but meeting a footer sets the flag, so a
    // caller can tell whether a footers' pass has anything to read.
    const std::string footer = "<style:footer-left><text:p>f</text:p></style:footer-left>";
    reader.read(footer.data(), footer.size(), text);
    EXPECT_TRUE(reader.metFooters());
    reader.start(OdfPass::kBody);
    const std::string endnote = "<office:text><text:p>a<text:note text:note-class=\"endnote\"><text:note-body>"
                                "<text:p>e</text:p></text:note-body></text:note></text:p></office:text>";
    reader.read(endnote.data(), endnote.size(), text);
    // The endnote's text is left out of the body, yet the flag records that it is there. The
    // footnote flag stays false, as this body holds none.
    EXPECT_FALSE(reader.metFootnotes());
    EXPECT_TRUE(reader.metEndnotes());
    EXPECT_EQ(text, "h\na\n");
}

// The text of a document through the reader, as a run reads it, or what it is instead.
TextKind readDocument(const std::string& path, std::string& text) {
    TextReader reader;
    EXPECT_TRUE(reader.open(path.c_str()));
    const unsigned char* head;
    size_t headSize = reader.head(head, kKindHeadSize);
    // The head gives a first guess and readDocument the answer: where the body's name lies past
    // the head, the kind is settled by the rest of the file. This has to come before the blocks
    // are taken.
    TextKind kind = reader.readDocument(textKindOf(head, headSize));
    const unsigned char* data;
    size_t size;
    text.clear();
    while (reader.nextBlock(data, size)) text.append(reinterpret_cast<const char*>(data), size);
    // The blocks must have ended because the text did, not because a read failed. A broken
    // document is told by its kind and must not set this.
    EXPECT_FALSE(reader.failed());
    return kind;
}

TEST(DocumentText, ReadsEveryPartAsAReaderSeesIt) {
    // Headers first (header2 before header10), then the body with its
    // table, list, text box and tracked changes, then the footer and the notes;
    // an OpenDocument text that holds the same gives the same text.
    for (const auto& document : {std::make_pair("reading.docx", TextKind::kWordDocument),
                                 std::make_pair("reading.odt", TextKind::kOpenDocument)}) {
        SCOPED_TRACE(document.first);
        std::string text;
        EXPECT_EQ(readDocument(documentPath(document.first), text), document.second);
        // One expected file serves both formats, so a change in how a part is set out has to be
        // made in both readers.
        EXPECT_EQ(text, readBytes(documentPath("reading.txt")));
        EXPECT_EQ(textKindOfFile(documentPath(document.first).c_str()), document.second);
    }
}

TEST(DocumentText, WhatIsNoReadableDocumentIsToldBeforeAnyText) {
    const struct {
        const char* name;
        const char* file;
        TextKind kind;
    } kCases[] = {
        {"a zip bomb", "bomb.docx", TextKind::kOversizedDocument},
        {"cut short", "cut.docx", TextKind::kBrokenDocument},
        {"its body's bytes spoiled", "damaged.docx", TextKind::kBrokenDocument},
        {"its body unpacking to more than its directory says", "understated.docx", TextKind::kBrokenDocument},
        {"encrypted", "locked.docx", TextKind::kUnreadableDocument},
        {"an .odt zip bomb", "bomb.odt", TextKind::kOversizedOpenDocument},
        {"an .odt cut short", "cut.odt", TextKind::kBrokenOpenDocument},
        {"an .odt whose content's bytes are spoiled", "damaged.odt", TextKind::kBrokenOpenDocument},
        {"an .odt whose content unpacks to more than its directory says", "understated.odt",
         TextKind::kBrokenOpenDocument},
        {"an encrypted .odt", "locked.odt", TextKind::kUnreadableOpenDocument},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string text;
        EXPECT_EQ(readDocument(documentPath(c.file), text), c.kind);
        // readDocument clears text before it takes blocks, so an empty string means that no text
        // came, not even from the part of a damaged body that could still be unpacked.
        EXPECT_EQ(text, "");
        EXPECT_EQ(textKindOfFile(documentPath(c.file).c_str()), c.kind);
    }
}

// A zip made here: stored members, so that its bytes are plain to see.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members, uint32_t sizeDelta = 0) {
    // Writes the lowest byte first, as a zip stores its numbers; bytes is 2 or 4 here.
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) out += static_cast<char>(value >> (8 * k) & 0xFF);
    };
    // The CRC-32 that zip uses, bit by bit: 0 - (crc & 1) is all ones when the lowest bit is set
    // and 0 when it is not, so the polynomial is applied without a branch. The value starts from
    // all ones and is inverted at the end.
    auto crcOf = [](const std::string& data) {
        uint32_t crc = ~0u;
        for (unsigned char c : data) {
            crc ^= c;
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    };
    std::string zip, directory;
    for (const auto& member : members) {
        // Taken before the local header is added, for the directory must point to the header and
        // not to the data.
        uint32_t offset = static_cast<uint32_t>(zip.size());
        // sizeDelta changes the sizes written in both headers but not the data or its checksum:
        // with 5 they claim five bytes more than are stored.
        uint32_t crc = crcOf(member.second), size = static_cast<uint32_t>(member.second.size()) + sizeDelta;
        zip += "PK\x03\x04";
        // Version needed, flags, method 0 for stored, time and date, checksum, then packed and
        // unpacked size, which are equal for a stored member.
        le(zip, 10, 2), le(zip, 0, 2), le(zip, 0, 2), le(zip, 0, 4), le(zip, crc, 4), le(zip, size, 4), le(zip, size, 4);
        le(zip, static_cast<uint32_t>(member.first.size()), 2), le(zip, 0, 2);
        zip += member.first + member.second;
        directory += "PK\x01\x02";
        // The fields of the local header again, with the version that made the zip in front. After
        // the name's length come empty lengths, disk and attributes, and last the offset, which
        // leads from the directory back to the member.
        le(directory, 10, 2), le(directory, 10, 2), le(directory, 0, 2), le(directory, 0, 2), le(directory, 0, 4);
        le(directory, crc, 4), le(directory, size, 4), le(directory, size, 4);
        le(directory, static_cast<uint32_t>(member.first.size()), 2), le(directory, 0, 2), le(directory, 0, 2);
        le(directory, 0, 2), le(directory, 0, 2), le(directory, 0, 4), le(directory, offset, 4);
        directory += member.first;
    }
    // The end record needs the directory's offset, which is the size of zip before the directory
    // is added.
    uint32_t directoryAt = static_cast<uint32_t>(zip.size());
    zip += directory + "PK\x05\x06";
    // Two disk numbers written as one zero of four bytes, then the member count twice, for this
    // disk and for the whole. Without members this record is the entire zip, 22 bytes long.
    le(zip, 0, 4), le(zip, static_cast<uint32_t>(members.size()), 2), le(zip, static_cast<uint32_t>(members.size()), 2);
    le(zip, static_cast<uint32_t>(directory.size()), 4), le(zip, directoryAt, 4), le(zip, 0, 2);
    return zip;
}

TEST(DocumentText, AZipIsADocumentByItsDirectory) {
    const std::string body = "<w:document><w:body><w:p><w:r><w:t>stored text</w:t></w:r></w:p></w:body></w:document>";
    const std::string content = "<office:document-content><office:body><office:text><text:p>stored text</text:p>"
                                "</office:text></office:body></office:document-content>";
    // The body's name lies past the first 64 KiB: the head alone cannot tell.
    const std::string padding(kKindHeadSize, 'x');
    // Members are found whatever their order, so the body or the type may come after the padding.
    // OpenDocument needs both the type and content.xml; a template's type passes, while a
    // spreadsheet's, or one with 300 blanks behind it, leaves a plain zip with no text. The member
    // with false sizes still makes a Word document by its name, but a broken one.
    const struct {
        const char* name;
        std::string zip;
        TextKind kind;
        const char* text;
    } kCases[] = {
        {"stored members", storedZip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", body}}),
         TextKind::kWordDocument, "stored text\n"},
        {"the body's name past the head", storedZip({{"media/a.bin", padding}, {"word/document.xml", body}}),
         TextKind::kWordDocument, "stored text\n"},
        {"no body", storedZip({{"notes/a.txt", "Read the book."}}), TextKind::kZip, ""},
        {"an empty zip", storedZip({}), TextKind::kZip, ""},
        {"a stored member whose sizes lie", storedZip({{"word/document.xml", body}}, 5), TextKind::kBrokenDocument,
         ""},
        {"an OpenDocument text", storedZip({{"mimetype", kOpenDocumentType}, {"content.xml", content}}),
         TextKind::kOpenDocument, "stored text\n"},
        {"an OpenDocument text whose type lies past the head",
         storedZip({{"Pictures/a.png", padding}, {"content.xml", content}, {"mimetype", kOpenDocumentType}}),
         TextKind::kOpenDocument, "stored text\n"},
        {"an OpenDocument template", storedZip({{"mimetype", std::string(kOpenDocumentType) + "-template"},
                                                {"content.xml", content}}),
         TextKind::kOpenDocument, "stored text\n"},
        {"an OpenDocument spreadsheet",
         storedZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}}),
         TextKind::kZip, ""},
        {"a content.xml without a type", storedZip({{"content.xml", content}}), TextKind::kZip, ""},
        {"an OpenDocument text without its content", storedZip({{"mimetype", kOpenDocumentType}}), TextKind::kZip, ""},
        {"an OpenDocument type too long to be one",
         storedZip({{"mimetype", std::string(kOpenDocumentType) + std::string(300, ' ')}, {"content.xml", content}}),
         TextKind::kZip, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // The name ends in .docx for the OpenDocument cases too, so the kind has to come from the
        // bytes.
        writeBytes(dir.file("a.docx"), c.zip);
        std::string text;
        EXPECT_EQ(readDocument(dir.file("a.docx"), text), c.kind);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(textKindOfFile(dir.file("a.docx").c_str()), c.kind);
    }
}

}  // namespace
