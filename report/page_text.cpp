#include "report/page_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "report/utf8_text.h"
#include "os/code_pages.h"

namespace {

// Code page 936, asked of the system once, when a GBK text is first met (a
// static is made once, however many threads meet it first).
const uint16_t* gbkTable() {
    static const std::unique_ptr<uint16_t[]> table = [] {
        std::unique_ptr<uint16_t[]> made(new uint16_t[kGbkTableSize]());
        fillGbkTable(made.get());
        return made;
    }();
    return table.get();
}

char* putUtf8(char* to, uint32_t c) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | c >> 6);
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | c >> 12);
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | c >> 18);
        *to++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

const uint32_t kReplacement = 0xFFFD;

// The length of the GBK character at p and its character: 1 or 2; 0 when the
// byte there begins none; -1 when `end` cuts it.
int gbkLength(const unsigned char* p, const unsigned char* end, const uint16_t* table, uint32_t& c) {
    unsigned b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b >= 0x81 && b <= 0xFE) {
        if (p + 1 >= end) return -1;
        unsigned trail = p[1];
        if (trail >= 0x40 && trail <= 0xFE && table[b * 256 + trail]) {
            c = table[b * 256 + trail];
            return 2;
        }
    }
    c = table[b];
    return c ? 1 : 0;
}

// Whether any of eight bytes is 0 or beyond ASCII.
bool anyToDecode(uint64_t eight) {
    return ((eight - 0x0101010101010101ull) | eight) & 0x8080808080808080ull;
}

// Whether any of the bytes is 0 or beyond ASCII.
bool anyToDecode(const unsigned char* p, size_t size) {
    const unsigned char* end = p + size;
    for (; end - p >= 8; p += 8) {
        uint64_t eight;
        std::memcpy(&eight, p, 8);
        if (anyToDecode(eight)) return true;
    }
    for (; p < end; ++p)
        if (*p == 0 || *p >= 0x80) return true;
    return false;
}

}  // namespace

// Chooses the encoding by the bytes from the first beyond ASCII to `end`.
// Bytes beyond ASCII seldom form UTF-8 by chance, while most pairs of them are
// some GBK character: a text where most such characters read as UTF-8 is
// UTF-8, and otherwise the encoding that leaves fewer bad bytes is taken.
void PageTextDecoder::decide(const unsigned char* p, const unsigned char* end) {
    const uint16_t* table = gbkTable();
    uint64_t goodUtf8 = 0, badUtf8 = 0, badGbk = 0;
    for (const unsigned char* q = p; q < end;) {
        int bad;
        int n = utf8Length(q, end, bad);
        if (n < 0) break;
        badUtf8 += n == 0;
        goodUtf8 += n > 1;
        q += n > 0 ? n : 1;
    }
    for (const unsigned char* q = p; q < end;) {
        uint32_t c;
        int n = gbkLength(q, end, table, c);
        if (n < 0) break;
        badGbk += n == 0;
        q += n > 0 ? n : 1;
    }
    m_encoding = goodUtf8 >= badUtf8 || badUtf8 <= badGbk ? kUtf8 : kGbk;
}

// Decodes the character at p (p < end) into `to`; gives the bytes taken, or
// 0 when `end` cuts the character and more bytes are still to come.
size_t PageTextDecoder::decodeOne(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to) {
    unsigned b = *p;
    if (b != 0 && b < 0x80) {
        *to++ = static_cast<char>(b);
        return 1;
    }
    if (b != 0 && m_encoding == kAscii) decide(p, end);
    uint32_t c = 0;
    int bad = 1;
    int n = b == 0 ? 0 : m_encoding == kUtf8 ? utf8Length(p, end, bad) : gbkLength(p, end, gbkTable(), c);
    if (n < 0 && !atEnd) return 0;
    if (n <= 0) {
        // One U+FFFD for the longest start of a UTF-8 character, as a name is
        // replaced; a GBK byte that begins none is one byte.
        to = putUtf8(to, kReplacement);
        ++m_replaced;
        return static_cast<size_t>(n < 0 || m_encoding == kUtf8 ? bad : 1);
    }
    if (m_encoding == kUtf8)
        for (int k = 0; k < n; ++k) *to++ = static_cast<char>(p[k]);
    else
        to = putUtf8(to, c);
    return static_cast<size_t>(n);
}

// Decodes from p towards end into the room at `to`, which holds at least
// three bytes for each byte given; gives how many bytes were taken: all but a
// character that `end` cuts, when more bytes are to come.
size_t PageTextDecoder::decodeSome(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to) {
    const unsigned char* start = p;
    while (p < end) {
        // Most of a page is ASCII, moved eight bytes at a time.
        if (end - p >= 8) {
            uint64_t eight;
            std::memcpy(&eight, p, 8);
            if (!anyToDecode(eight)) {
                std::memcpy(to, p, 8);
                to += 8;
                p += 8;
                continue;
            }
        }
        size_t n = decodeOne(p, end, atEnd, to);
        if (n == 0) break;
        p += n;
    }
    return static_cast<size_t>(p - start);
}

// A character that the last block cut, completed from the start of this one;
// gives how many bytes of this block went into it.
size_t PageTextDecoder::decodeCarried(const unsigned char* bytes, size_t size, TextWriter& out) {
    unsigned char joined[8];
    std::memcpy(joined, m_carry, m_carried);
    size_t more = size < 4 ? size : 4;  // a character has at most four bytes
    std::memcpy(joined + m_carried, bytes, more);
    size_t length = m_carried + more;
    char* to = out.room(3 * length);
    size_t taken = 0;
    while (taken < m_carried) {
        size_t n = decodeOne(joined + taken, joined + length, false, to);
        if (n == 0) break;
        taken += n;
    }
    out.commit(to);
    if (taken < m_carried) {  // still cut: the block was too short to complete it
        std::memmove(m_carry, joined + taken, length - taken);
        m_carried = length - taken;
        return size;
    }
    size_t used = taken - m_carried;
    m_carried = 0;
    return used;
}

void PageTextDecoder::decode(const char* bytes, size_t size, TextWriter& out) {
    if (!m_undecided.empty()) {
        m_undecided.append(bytes, size);
        if (m_undecided.size() >= kDecideBytes) decodeUndecided(out);
        return;
    }
    if (m_encoding == kAscii) {
        const char* end = bytes + size;
        const char* beyond = std::find_if(bytes, end, [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
        if (beyond != end) {
            decodeDecided(bytes, static_cast<size_t>(beyond - bytes), out);  // ASCII: no decision needed
            if (static_cast<size_t>(end - beyond) < kDecideBytes) {
                m_undecided.assign(beyond, end);
                return;
            }
            // Decided on kDecideBytes, however the bytes come: the page is
            // the same in whatever runs it is handed on.
            const unsigned char* from = reinterpret_cast<const unsigned char*>(beyond);
            decide(from, from + kDecideBytes);
            decodeDecided(beyond, static_cast<size_t>(end - beyond), out);
            return;
        }
    }
    decodeDecided(bytes, size, out);
}

// The bytes kept to decide on: decided on and decoded.
void PageTextDecoder::decodeUndecided(TextWriter& out) {
    std::string bytes;
    bytes.swap(m_undecided);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    decide(p, p + std::min(bytes.size(), kDecideBytes));
    decodeDecided(bytes.data(), bytes.size(), out);
}

char* PageTextDecoder::decodeWhole(const char* bytes, size_t size, char* to) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    decodeSome(p, p + size, true, to);
    return to;
}

void PageTextDecoder::decodeDecided(const char* bytes, size_t size, TextWriter& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    if (m_carried) p += decodeCarried(p, size, out);
    // Three bytes out for each byte in at most, and the writer's room is one buffer.
    const size_t kSlice = TextWriter::kBufferSize / 4;
    while (p < end) {
        const unsigned char* stop = end - p > static_cast<ptrdiff_t>(kSlice) ? p + kSlice : end;
        char* to = out.room(3 * static_cast<size_t>(stop - p));
        size_t taken = decodeSome(p, stop, false, to);
        out.commit(to);
        p += taken;
        if (p < stop && stop == end) {  // a character cut at the block's end waits
            m_carried = static_cast<size_t>(end - p);
            std::memcpy(m_carry, p, m_carried);
            p = end;
        }
    }
}

void PageTextDecoder::finish(TextWriter& out) {
    if (!m_undecided.empty()) decodeUndecided(out);
    if (!m_carried) return;
    char* to = out.room(3 * m_carried);
    decodeSome(m_carry, m_carry + m_carried, true, to);
    out.commit(to);
    m_carried = 0;
}

// ReportPageText

namespace {

// The stops of a part are about this far apart: a section that starts or
// ends between two has that much decoded again in order.
const size_t kStopBytes = 16 << 10;

// The first place at least kStopBytes after `at` (or `end`) just after a
// byte that ends a character; the byte before `end` ends one.
size_t nextStop(const unsigned char* m, size_t at, size_t end) {
    if (end - at <= kStopBytes) return end;
    size_t k = at + kStopBytes;
    while (k < end && !PageTextDecoder::endsCharacter(m[k - 1])) ++k;
    return k;
}

// Whether decoding the UTF-8 bytes from p to end (whole characters) replaces any.
bool anyReplaced(const char* p, const char* end) {
    std::vector<char> scratch;
    const unsigned char* m = reinterpret_cast<const unsigned char*>(p);
    size_t size = static_cast<size_t>(end - p);
    PageTextDecoder decoder(PageTextDecoder::kUtf8);
    for (size_t at = 0; at < size;) {
        size_t next = nextStop(m, at, size);
        if (scratch.size() < 3 * (next - at)) scratch.resize(3 * (next - at));
        decoder.decodeWhole(p + at, next - at, scratch.data());
        if (decoder.replaced()) return true;
        at = next;
    }
    return false;
}

class PartsCopy : public PageCopy {
public:
    PartsCopy(ReportPageText& text, TextWriter& file) : m_text(text), m_file(file) {}
    void make(std::unique_ptr<PageCopy::Part>& part, const char* page, size_t size) const override {
        if (!part) part.reset(new ReportPageText::Part);
        m_text.makePart(static_cast<ReportPageText::Part&>(*part), page, size);
    }
    void write(PageCopy::Part& part) override {
        m_text.writePart(m_file, static_cast<const ReportPageText::Part&>(part));
    }
    void stream(const char* page, size_t size) override { m_text.take(m_file, page, size); }

private:
    ReportPageText& m_text;
    TextWriter& m_file;
};

std::string number(unsigned n) { return std::to_string(n); }

// UTF-8 markup in ASCII alone, its other characters as numeric references:
// so it reads the same whatever encoding the decoder takes the text in.
std::string inAscii(const std::string& markup) {
    std::string out;
    for (size_t i = 0; i < markup.size();) {
        unsigned char b = static_cast<unsigned char>(markup[i]);
        if (b < 0x80) {
            out += markup[i++];
            continue;
        }
        int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        uint32_t c = b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(markup[i + k]) & 0x3F);
        out += "&#" + std::to_string(c) + ";";
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace

std::unique_ptr<PageCopy> ReportPageText::copyInto(TextWriter& file) {
    return std::unique_ptr<PageCopy>(new PartsCopy(*this, file));
}

void ReportPageText::take(TextWriter& file, const char* bytes, size_t size) {
    m_names.take(bytes, size, [this, &file](const char* b, size_t n) { pageInSections(file, b, n, nullptr); });
}

void ReportPageText::finish(TextWriter& file) {
    m_names.finish([this, &file](const char* b, size_t n) { pageInSections(file, b, n, nullptr); });
    m_decoder.finish(file);
}

void ReportPageText::startSection(TextWriter& file) {
    // The decoder's bytes go to the file as they are: the line ends are CR LF here.
    std::string start = m_sections ? "</div>\r\n</details>\r\n" : "";
    ++m_sections;
    start += "<details class=\"part\"><summary>" +
             (m_sections == 1 ? std::string("展开全文") : "全文第 " + number(m_sections) + " 部分") +
             "</summary>\r\n<div class=\"text\">";
    // Through the decoder, which may still hold bytes it has not decided on.
    start = inAscii(start);
    decode(file, start.data(), start.size());
    m_sectionUsed = 0;
}

void ReportPageText::decode(TextWriter& file, const char* bytes, size_t size) {
    if (!size) return;
    m_decoder.decode(bytes, size, file);
    // Once decided, the encoding is that of the rest of the page.
    if (m_decided.load(std::memory_order_relaxed) == PageTextDecoder::kAscii &&
        m_decoder.encoding() != PageTextDecoder::kAscii)
        m_decided.store(m_decoder.encoding(), std::memory_order_release);
}

void ReportPageText::pageInSections(TextWriter& file, const char* bytes, size_t size, const Part* part) {
    const size_t kHardBytes = m_sectionBytes + m_sectionBytes / 4;
    while (size) {
        if (m_sectionDue) {
            startSection(file);
            m_sectionDue = false;
        }
        // A section ends at its first line end from m_sectionBytes on, or
        // at its first space outside a tag from kHardBytes on, whichever
        // comes first (the only tags of the classic page mark words, and a
        // space is never part of a character): the same places in whatever
        // runs the page comes.
        size_t take = size;
        bool ends = false;
        if (m_sectionUsed + size > m_sectionBytes) {
            size_t from = m_sectionUsed >= m_sectionBytes ? 0 : m_sectionBytes - m_sectionUsed;
            const void* lineEnd = std::memchr(bytes + from, '\n', size - from);
            if (lineEnd) {
                take = static_cast<size_t>(static_cast<const char*>(lineEnd) - bytes) + 1;
                ends = true;
            }
            if (m_sectionUsed + size > kHardBytes) {
                size_t hard = m_sectionUsed >= kHardBytes ? 0 : kHardBytes - m_sectionUsed;
                bool inTag = m_inTag;
                for (size_t i = hard; i-- > 0;)
                    if (bytes[i] == '<' || bytes[i] == '>') {
                        inTag = bytes[i] == '<';
                        break;
                    }
                for (size_t i = hard; i < take; ++i) {
                    if (bytes[i] == '<') inTag = true;
                    else if (bytes[i] == '>') inTag = false;
                    else if (bytes[i] == ' ' && !inTag) {
                        take = i + 1;
                        ends = true;
                        break;
                    }
                }
            }
        }
        decodeSpan(file, bytes, take, part);
        for (size_t i = take; i-- > 0;) {
            if (bytes[i] == '<' || bytes[i] == '>') {
                m_inTag = bytes[i] == '<';
                break;
            }
        }
        m_sectionUsed += take;
        m_sectionDue = ends;  // started by the next bytes, if any come
        bytes += take;
        size -= take;
    }
}

// The marked bytes of a span, decoded: those of a part that were decoded
// when it was made are taken as they are, where the decoder begins a
// character afresh there and decodes as the part did.
void ReportPageText::decodeSpan(TextWriter& file, const char* bytes, size_t size, const Part* part) {
    if (!part || !part->decoded) {
        decode(file, bytes, size);
        return;
    }
    const char* marked = part->marked.data();
    size_t a = static_cast<size_t>(bytes - marked), b = a + size;
    if (part->plain) {
        size_t x = std::max(a, part->from), y = std::min(b, part->to);
        if (x >= y) {
            decode(file, bytes, size);
            return;
        }
        decode(file, bytes, x - a);
        if (m_decoder.idle() && (part->encoding == PageTextDecoder::kAscii || m_decoder.encoding() == part->encoding))
            file.writeRaw(marked + x, y - x);
        else
            decode(file, marked + x, y - x);
        decode(file, marked + y, b - y);
        return;
    }
    const std::vector<Part::Stop>& stops = part->stops;
    auto first = std::lower_bound(stops.begin(), stops.end(), a,
                                  [](const Part::Stop& s, size_t at) { return s.at < at; });
    auto last = std::upper_bound(stops.begin(), stops.end(), b,
                                 [](size_t at, const Part::Stop& s) { return at < s.at; });
    if (first == stops.end() || last == stops.begin() || first->at >= (--last)->at) {
        decode(file, bytes, size);
        return;
    }
    decode(file, bytes, first->at - a);
    if (m_decoder.idle() && m_decoder.encoding() == part->encoding) {
        file.writeRaw(part->text.get() + first->to, last->to - first->to);
        m_decoder.countReplaced(last->replaced - first->replaced);
    } else {
        decode(file, marked + first->at, last->at - first->at);
    }
    decode(file, marked + last->at, b - last->at);
}

void ReportPageText::makePart(Part& part, const char* page, size_t size) const {
    part.marked.clear();
    part.marked.reserve(size + size / 8);  // the names' marks: a few bytes a name
    NameMarks::markWhole(page, size, part.marked);
    part.decoded = false;
    part.plain = false;
    part.encoding = PageTextDecoder::kAscii;
    part.stops.clear();
    const unsigned char* m = reinterpret_cast<const unsigned char*>(part.marked.data());
    size_t n = part.marked.size();
    size_t first = 0;
    while (first < n && !PageTextDecoder::endsCharacter(m[first])) ++first;
    if (first == n) return;
    size_t last = n;
    while (!PageTextDecoder::endsCharacter(m[last - 1])) --last;
    part.from = first + 1;
    part.to = last;
    if (part.to <= part.from) return;
    if (!anyToDecode(m + part.from, part.to - part.from)) {
        part.plain = part.decoded = true;
        return;
    }
    int decided = m_decided.load(std::memory_order_acquire);
    if (decided == PageTextDecoder::kAscii) return;  // not yet known: decoded in order
    part.encoding = static_cast<PageTextDecoder::Encoding>(decided);
    const char* marked = part.marked.data();
    // UTF-8 with no byte replaced decodes to itself: then nothing is kept.
    if (part.encoding == PageTextDecoder::kUtf8 && !anyReplaced(marked + part.from, marked + part.to)) {
        part.plain = part.decoded = true;
        return;
    }
    PageTextDecoder decoder(part.encoding);
    size_t used = 0;
    part.stops.push_back({part.from, 0, 0});
    for (size_t at = part.from; at < part.to;) {
        size_t next = nextStop(m, at, part.to);
        size_t need = used + 3 * (next - at);
        if (part.textRoom < need) {  // grown as the bytes come: most take far less than three times
            size_t room = std::max(need, 2 * part.textRoom);
            std::unique_ptr<char[]> grown(new char[room]);
            if (used) std::memcpy(grown.get(), part.text.get(), used);
            part.text.swap(grown);
            part.textRoom = room;
        }
        char* text = part.text.get();
        used = static_cast<size_t>(decoder.decodeWhole(marked + at, next - at, text + used) - text);
        part.stops.push_back({next, used, decoder.replaced()});
        at = next;
    }
    part.decoded = true;
}

void ReportPageText::writePart(TextWriter& file, const Part& part) {
    pageInSections(file, part.marked.data(), part.marked.size(), &part);
}
