// Texts that are not 8-bit text, in the built program: a UTF-16 text is
// graded as its UTF-8 text in every mode, and what is plainly no text is
// refused, with what it is and what to do, where a report or many texts are
// made. (The classic run grades any file's bytes: OddInput.BinaryFiles.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

using namespace std::string_literals;

namespace {

typedef std::vector<std::string> Args;

const char* const kOutputs[] = {"l4.txt", "l6.txt", "other.txt", "page.htm"};
const char* const kOutSuffixes[] = {".level4.txt", ".level6.txt", ".other.txt", ".htm"};

// Words of every class, Chinese, accents, a character past U+FFFF, escapes,
// runs of spaces and CR LF: what Notepad keeps as UTF-8 (with its mark).
const std::string kUtf8Text =
    "\xEF\xBB\xBF" "The abandoned book, \xE4\xB8\xAD\xE6\x96\x87 and a na\xC3\xAFve caf\xC3\xA9 <qwerty>\r\n"
    "Read  it \xF0\x9F\x98\x80 & \"abandon\" it.\r\n";

// The outputs of one run of each mode over one text named text.txt in a
// folder of its own: the four files and, with a report, the report.
std::vector<std::string> gradeIn(const std::string& mode, const std::string& bytes) {
    ScratchDir dir;
    writeBytes(dir.file("text.txt"), bytes);
    Args args;
    if (mode == "report") args = {"--report", dir.file("report.json")};
    if (mode == "many") args = {"--report", dir.file("report.json"), "--out", dir.file("out")};
    args.push_back(dir.file("text.txt"));
    if (mode != "many")
        for (const char* name : kOutputs) args.push_back(dir.file(name));
    ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> outputs;
    for (int k = 0; k < 4; ++k)
        outputs.push_back(readBytes(mode == "many" ? dir.file("out/text") + kOutSuffixes[k] : dir.file(kOutputs[k])));
    if (mode != "classic") outputs.push_back(readBytes(dir.file("report.json")));
    return outputs;
}

TEST(TextKinds, AUtf16TextIsGradedAsItsUtf8TextInEveryMode) {
    for (const char* mode : {"classic", "report", "many"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> asUtf8 = gradeIn(mode, kUtf8Text);
        // The page is UTF-8 with its mark, so a browser reads it as UTF-8.
        ASSERT_EQ(asUtf8[3].compare(0, 3, "\xEF\xBB\xBF"), 0);
        EXPECT_NE(asUtf8[3].find("\xE4\xB8\xAD\xE6\x96\x87"), std::string::npos);
        EXPECT_NE(asUtf8[0].find("abandoned"), std::string::npos);
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
            std::vector<std::string> asUtf16 = gradeIn(mode, utf16Of(kUtf8Text, bigEndian));
            ASSERT_EQ(asUtf16.size(), asUtf8.size());
            for (size_t k = 0; k < asUtf8.size(); ++k) EXPECT_EQ(asUtf16[k], asUtf8[k]) << "output " << k;
        }
    }
}

std::string documentBytes(const char* name) {
    return readBytes(sourcePath("tests/fixtures/documents") + "/" + name);
}

// Where text is wanted, a Word document or an OpenDocument text is graded as
// the text a reader sees in it: every output, the report with it, is the one
// that text gives. The classic run grades its bytes, as it grades any file's.
TEST(TextKinds, ADocumentIsGradedAsItsTextWhereTextIsWanted) {
    std::string text = documentBytes("reading.txt");
    for (const char* name : {"reading.docx", "reading.odt"}) {
        SCOPED_TRACE(name);
        std::string document = documentBytes(name);
        for (const char* mode : {"report", "many"}) {
            SCOPED_TRACE(mode);
            std::vector<std::string> ofText = gradeIn(mode, text);
            std::vector<std::string> ofDocument = gradeIn(mode, document);
            ASSERT_EQ(ofDocument.size(), ofText.size());
            for (size_t k = 0; k < ofText.size(); ++k) EXPECT_EQ(ofDocument[k], ofText[k]) << "output " << k;
            // Words from the header, a table, a text box, a note and the insertion; none from the deletion.
            for (const char* word : {"header", "valley", "boxed", "footnote", "endnote", "kept"})
                EXPECT_NE((ofText[0] + ofText[1] + ofText[2]).find(word), std::string::npos) << word;
            EXPECT_EQ((ofText[0] + ofText[1] + ofText[2]).find("dropped"), std::string::npos);
        }
        std::vector<std::string> classic = gradeIn("classic", document);
        EXPECT_EQ(classic[3].find("valley"), std::string::npos);
    }
}

struct NoText {
    const char* name;
    const char* file;
    std::string bytes;
    const char* line;  // what the program says of it
};

std::vector<NoText> noTexts() {
    return {
        {"a zip", "notes.zip", "PK\x03\x04\x14\0\0\0\x08\0notes/a.txt and more"s,
         "这是 zip 压缩文件，不是纯文本。请另存为纯文本 (.txt) 后再试。"},
        {"a Word document cut short", "essay.docx",
         "PK\x03\x04\x14\0\x06\0\x08\0[Content_Types].xml...PK\x03\x04\x14\0word/document.xml..."s,
         "这个 Word 文档 (.docx) 已损坏或不完整，无法读取。请在 Word 里打开后重新保存，或另存为纯文本 (.txt) 后再试。"},
        {"a Word document whose body does not unpack", "damaged.docx", documentBytes("damaged.docx"),
         "这个 Word 文档 (.docx) 已损坏或不完整，无法读取。请在 Word 里打开后重新保存，或另存为纯文本 (.txt) 后再试。"},
        {"a zip bomb", "bomb.docx", documentBytes("bomb.docx"),
         "这个 Word 文档 (.docx) 解压后太大（超过 256 MiB，或压缩比超过 100 倍），可能是“压缩炸弹”，没有读取。请另存为纯文本 (.txt) 后再试。"},
        {"an encrypted Word document", "locked.docx", documentBytes("locked.docx"),
         "这个 Word 文档 (.docx) 已加密，或用了本程序不能解压的压缩方式，无法读取。请另存为纯文本 (.txt) 后再试。"},
        {"an OpenDocument text cut short", "cut.odt", documentBytes("cut.odt"),
         "这个 OpenDocument 文档 (.odt) 已损坏或不完整，无法读取。请在 WPS 或 LibreOffice 里打开后重新保存，或另存为纯文本 (.txt) 后再试。"},
        {"an OpenDocument text whose content does not unpack", "damaged.odt", documentBytes("damaged.odt"),
         "这个 OpenDocument 文档 (.odt) 已损坏或不完整，无法读取。请在 WPS 或 LibreOffice 里打开后重新保存，或另存为纯文本 (.txt) 后再试。"},
        {"an OpenDocument zip bomb", "bomb.odt", documentBytes("bomb.odt"),
         "这个 OpenDocument 文档 (.odt) 解压后太大（超过 256 MiB，或压缩比超过 100 倍），可能是“压缩炸弹”，没有读取。请另存为纯文本 (.txt) 后再试。"},
        {"an encrypted OpenDocument text", "locked.odt", documentBytes("locked.odt"),
         "这个 OpenDocument 文档 (.odt) 已加密，或用了本程序不能解压的压缩方式，无法读取。请另存为纯文本 (.txt) 后再试。"},
        {"a PDF", "paper.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj << /Type /Catalog >>\nendobj\n",
         "这是 PDF 文档，不是纯文本。请另存为纯文本 (.txt) 后再试。"},
        {"NUL bytes", "essay.txt", std::string(1000, 'a') + "\0\0 read the book"s,
         "文件开头部分含有空字符（NUL），多半是图片、程序或其它格式的文件，不是纯文本。请另存为纯文本 (.txt) 后再试。"},
        // UTF-32's little-endian mark begins with UTF-16's: read as UTF-16,
        // each letter would be a word of its own.
        {"UTF-32 little-endian", "essay32.txt", "\xFF\xFE\0\0R\0\0\0e\0\0\0a\0\0\0d\0\0\0"s,
         "这是 UTF-32 编码的文本，本程序不能读取。请另存为 UTF-8 编码的纯文本 (.txt) 后再试。"},
        {"UTF-32 big-endian", "essay32be.txt", "\0\0\xFE\xFF\0\0\0R\0\0\0e\0\0\0a\0\0\0d"s,
         "这是 UTF-32 编码的文本，本程序不能读取。请另存为 UTF-8 编码的纯文本 (.txt) 后再试。"},
    };
}

TEST(TextKinds, WhatIsNoTextIsRefusedWithAReportOrManyTexts) {
    for (const NoText& c : noTexts()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeBytes(dir.file(c.file), c.bytes);
        writeBytes(dir.file("good.txt"), "Read the book.\n");
        std::string line = dir.file(c.file) + "：" + c.line + "\n";

        // Many texts: the others are graded, this one named with its line.
        ProgramRun many = runProgram({"--out", dir.file("out"), dir.file("good.txt"), dir.file(c.file)});
        EXPECT_EQ(many.exitCode, 1);
        EXPECT_EQ(many.errors, line + "2 篇文本中 1 篇完成，1 篇失败。\n");
        EXPECT_TRUE(fileExists(dir.file("out/good.htm")));
        std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
        for (const char* suffix : kOutSuffixes) EXPECT_FALSE(fileExists(dir.file("out/" + stem) + suffix));

        // One text with a report, or with the words: nothing is graded, and
        // no file is made, not even an empty output by its check.
        for (const Args& extra : {Args{"--report", dir.file("r.json")}, Args{"--words", dir.file("w.csv")}}) {
            SCOPED_TRACE(extra[0]);
            Args args = extra;
            args.push_back(dir.file(c.file));
            for (const char* name : kOutputs) args.push_back(dir.file(name));
            ProgramRun one = runProgram(args);
            EXPECT_EQ(one.exitCode, 1);
            EXPECT_EQ(one.errors, line);
            for (const char* name : kOutputs) EXPECT_FALSE(fileExists(dir.file(name))) << name;
            EXPECT_FALSE(fileExists(extra[1]));
            EXPECT_EQ(readBytes(dir.file(c.file)), c.bytes);
        }
    }
}

// The classic run grades any file's bytes; a UTF-32 text is no UTF-16 one,
// so it is graded as the bytes it holds, its mark the page's first bytes.
TEST(TextKinds, TheClassicRunGradesAUtf32TextAsItsBytes) {
    ScratchDir dir;
    std::string bytes = "\xFF\xFE\0\0R\0\0\0e\0\0\0a\0\0\0d\0\0\0"s;
    writeBytes(dir.file("text.txt"), bytes);
    Args args = {dir.file("text.txt")};
    for (const char* name : kOutputs) args.push_back(dir.file(name));
    ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readBytes(dir.file("page.htm")).compare(0, 2, "\xFF\xFE"), 0);
    // Each letter is a word between NUL bytes; which list holds which is the lists' affair.
    std::string words;
    for (int k = 0; k < 3; ++k) words += readBytes(dir.file(kOutputs[k]));
    for (const char* letter : {"a\r\n", "d\r\n", "e\r\n", "r\r\n"})
        EXPECT_NE(words.find(letter), std::string::npos) << letter;
    EXPECT_EQ(words.size(), 4 * 3u);
}

}  // namespace
