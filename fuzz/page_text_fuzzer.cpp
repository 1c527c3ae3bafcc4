// The classic page's bytes to UTF-8 for the report page, on arbitrary bytes:
// handed over in blocks cut anywhere (the first byte chooses the cuts) it gives
// the same text as all at once; the text is valid UTF-8; and it replaces a byte
// only where one did not decode, so valid UTF-8 passes through unchanged.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "report/page_text.h"

namespace {

struct Decoded {
    std::string text;
    PageTextDecoder::Encoding encoding;
    uint64_t replaced;
};

Decoded decode(const std::string& bytes, const std::vector<size_t>& cuts) {
    MemoryFile file;
    PageTextDecoder decoder;
    {
        TextWriter out;
        FUZZ_CHECK(out.open(file.path()));
        size_t at = 0;
        for (size_t cut : cuts) {
            if (cut <= at || cut > bytes.size()) continue;
            decoder.decode(bytes.data() + at, cut - at, out);
            at = cut;
        }
        decoder.decode(bytes.data() + at, bytes.size() - at, out);
        decoder.finish(out);
        FUZZ_CHECK(out.close());
    }
    return {file.bytes(), decoder.encoding(), decoder.replaced()};
}

// Well-formed UTF-8 by the Unicode standard's table of byte sequences: no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned b = static_cast<unsigned char>(s[i]);
        size_t n;
        unsigned low = 0x80, high = 0xBF;  // the second byte's range
        if (b <= 0x7F) n = 1;
        else if (b >= 0xC2 && b <= 0xDF) n = 2;
        else if (b == 0xE0) n = 3, low = 0xA0;
        else if (b == 0xED) n = 3, high = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) n = 3;
        else if (b == 0xF0) n = 4, low = 0x90;
        else if (b == 0xF4) n = 4, high = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3) n = 4;
        else return false;
        if (i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            unsigned c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t step = 1 + data[0] % 16;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<size_t> cuts;
    for (size_t at = step; at < bytes.size(); at += step + at % 5) cuts.push_back(at);

    Decoded whole = decode(bytes, {});
    Decoded cut = decode(bytes, cuts);
    FUZZ_CHECK(cut.text == whole.text);
    FUZZ_CHECK(cut.replaced == whole.replaced && cut.encoding == whole.encoding);
    FUZZ_CHECK(isUtf8(whole.text));
    if (bytes.find('\0') == std::string::npos && isUtf8(bytes)) {
        FUZZ_CHECK(whole.replaced == 0);
        FUZZ_CHECK(whole.text == bytes);
    }
    return 0;
}
