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

bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (!n || b == 0xC0 || b == 0xC1 || b > 0xF4 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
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
