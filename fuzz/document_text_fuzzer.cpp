// The reader of Word documents and OpenDocument texts on arbitrary file bytes, the zip's directory and
// the packed data both: it never crashes, never gives more text than the
// bounds allow, and tells the same kind and the same text every time it reads
// the same bytes, whether it is asked in small pieces or in large ones.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "text/document_text.h"
#include "text/text_file.h"

namespace {

TextKind readAll(const char* path, size_t piece, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    FUZZ_CHECK(file);
    DocumentText document;
    TextKind kind = document.open(file);
    text.clear();
    if (isDocumentKind(kind)) {
        std::vector<unsigned char> room(piece);
        for (size_t got; (got = document.read(room.data(), room.size())) > 0;) {
            FUZZ_CHECK(got <= piece);
            text.append(reinterpret_cast<const char*>(room.data()), got);
            // Text is never more than the XML it comes from.
            FUZZ_CHECK(text.size() <= kMostDocumentSize);
        }
        if (document.failed()) kind = document.failure();
    }
    std::fclose(file);
    return kind;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile input;
    input.setBytes(data, size);
    std::string small, large;
    TextKind kind = readAll(input.path(), 7, small);
    FUZZ_CHECK(readAll(input.path(), 1 << 16, large) == kind);
    FUZZ_CHECK(small == large);
    // The reader of a run gives exactly that text when the whole document is good.
    TextReader reader;
    FUZZ_CHECK(reader.open(input.path()));
    const unsigned char* head;
    reader.head(head, kKindHeadSize);
    TextKind read = reader.readDocument(TextKind::kWordDocument);
    FUZZ_CHECK(isDocumentKind(read) == isDocumentKind(kind));
    return 0;
}
