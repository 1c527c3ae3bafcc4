#include "report/reading/folded_text.h"

#include <cstring>

#include "report/utf8_text.h"

namespace {

// The base letters of U+00C0 to U+00FF; '#' stands for two letters, '*' for
// a sign (the multiplication and division signs).
const char kLatin1[] = "AAAAAA#CEEEEIIIIDNOOOOO*OUUUUY##aaaaaa#ceeeeiiiidnooooo*ouuuuy#y";
// Of U+0100 to U+017F (Latin Extended-A); '#' for the ligatures IJ and OE.
const char kLatinA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi##JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo##RrRrRrSsSsSsSs"
    "TtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// Of U+01CD to U+01DC (the letters with a caron and with two dots, as pinyin writes them).
const char kLatinB[] = "AaIiOoUuUuUuUuUu";
// Of GBK's A8A1 to A8BA, the pinyin letters with tones.
const char kPinyin[] = "aaaaeeeeiiiioooouuuuuuuuue";

const char* twoLetters(uint32_t c) {
    switch (c) {
        case 0xC6: return "AE";
        case 0xDE: return "TH";
        case 0xDF: return "ss";
        case 0xE6: return "ae";
        case 0xFE: return "th";
        case 0x132: return "IJ";
        case 0x133: return "ij";
        case 0x152: return "OE";
        case 0x153: return "oe";
        default: return nullptr;
    }
}

bool isOtherScriptLetter(uint32_t c) {
    return (c >= 0x370 && c < 0x2000) || (c >= 0x2E80 && c < 0x3000) || (c >= 0x3040 && c < 0xA4D0) ||
           (c >= 0xAC00 && c < 0xD7B0) || (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF66 && c < 0xFFA0) ||
           c >= 0x20000;
}

// Where a folded line is written: a character never folds to more bytes
// than it takes in the text, so the line's bytes have room from the start.
struct Folding {
    char* at;
    uint64_t otherLetters = 0;
    void push_back(char c) { *at++ = c; }
};

// One character beyond ASCII, as the folded line holds it.
void putCharacter(uint32_t c, Folding& out) {
    if (c >= 0xC0 && c <= 0x17F) {
        if (const char* two = twoLetters(c)) {
            out.push_back(two[0]);
            out.push_back(two[1]);
            return;
        }
        char base = c < 0x100 ? kLatin1[c - 0xC0] : kLatinA[c - 0x100];
        out.push_back(base == '*' ? kSeparator : base);
        return;
    }
    if (c >= 0x1CD && c <= 0x1DC) {
        out.push_back(kLatinB[c - 0x1CD]);
        return;
    }
    if (c >= 0x300 && c < 0x370) return;  // a combining mark: part of the letter before it
    if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || c == 0xAD) return;
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000) {
        out.push_back(' ');
        return;
    }
    if (c == 0x2018 || c == 0x2019 || c == 0x2BC) {
        out.push_back('\'');
        return;
    }
    if (c == 0x2010 || c == 0x2011) {
        out.push_back('-');
        return;
    }
    if (c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF0E || c == 0xFF61) {
        out.push_back(kSentenceEnd);
        return;
    }
    if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF10 && c <= 0xFF19)) {
        out.push_back(static_cast<char>(c - 0xFEE0));  // full-width Latin letters and digits
        return;
    }
    if (isOtherScriptLetter(c)) {
        out.push_back(kOtherLetter);
        ++out.otherLetters;
        return;
    }
    out.push_back(kSeparator);
}

uint32_t utf8Character(const unsigned char* p, int n) {
    if (n == 2) return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    if (n == 3) return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    return (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
}

bool isGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// A GBK character of two bytes.
void putGbk(unsigned lead, unsigned trail, Folding& out) {
    if (lead == 0xA1) {
        if (trail == 0xA1) out.push_back(' ');
        else if (trail == 0xA3) out.push_back(kSentenceEnd);
        else if (trail == 0xAF || trail == 0xAE) out.push_back('\'');
        else out.push_back(kSeparator);
        return;
    }
    if (lead == 0xA3) {  // full-width ASCII
        if (trail == 0xA1 || trail == 0xBF) out.push_back(kSentenceEnd);
        else if ((trail >= 0xC1 && trail <= 0xDA) || (trail >= 0xE1 && trail <= 0xFA) || (trail >= 0xB0 && trail <= 0xB9))
            out.push_back(static_cast<char>(trail - 0x80));
        else out.push_back(kSeparator);
        return;
    }
    if (lead == 0xA8 && trail >= 0xA1 && trail <= 0xBA) {
        out.push_back(kPinyin[trail - 0xA1]);
        return;
    }
    bool letter = (lead >= 0xA4 && lead <= 0xA7) || (lead == 0xA8 && trail >= 0xC5) || lead < 0xA1 || lead >= 0xAA;
    if (letter) {
        out.push_back(kOtherLetter);
        ++out.otherLetters;
    } else {
        out.push_back(kSeparator);
    }
}

// The bytes of a terminal escape sequence at p (p[0] is ESC), within `end`.
size_t escapeLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char* q = p + 1;
    if (q == end) return 1;
    if (*q == '[') {  // CSI: parameters, intermediates, one final byte
        ++q;
        while (q < end && *q >= 0x20 && *q <= 0x3F) ++q;
        if (q < end && *q >= 0x40 && *q <= 0x7E) ++q;
        return static_cast<size_t>(q - p);
    }
    if (*q == ']') {  // OSC: up to BEL or ESC backslash
        ++q;
        while (q < end && *q != 0x07 && *q != 0x1B) ++q;
        if (q < end && *q == 0x07) ++q;
        else if (q + 1 < end && q[1] == '\\') q += 2;
        return static_cast<size_t>(q - p);
    }
    return 2;
}

}  // namespace

const char* foldedLatin(uint32_t c) {
    // One string a letter, for the letters of one byte.
    static const struct Singles {
        char letters[0x1DD - 0xC0][2];
        Singles() {
            for (uint32_t k = 0xC0; k < 0x1DD; ++k) {
                char base = k < 0x100 ? kLatin1[k - 0xC0] : k < 0x180 ? kLatinA[k - 0x100] : k >= 0x1CD ? kLatinB[k - 0x1CD] : '*';
                letters[k - 0xC0][0] = base;
                letters[k - 0xC0][1] = '\0';
            }
        }
    } singles;
    if (c < 0xC0 || c > 0x1DC || (c >= 0x180 && c < 0x1CD)) return nullptr;
    if (const char* two = twoLetters(c)) return two;
    const char* one = singles.letters[c - 0xC0];
    return *one == '*' || *one == '#' ? nullptr : one;
}

ReadingEncoding readingEncodingOf(const unsigned char* head, size_t size) {
    const unsigned char* end = head + size;
    uint64_t good = 0, bad = 0;
    for (const unsigned char* p = head; p < end;) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int cut;
        int n = utf8Length(p, end, cut);
        if (n < 0) break;  // cut by the end of what was looked at
        if (n == 0) {
            ++bad;
            p += cut > 0 ? cut : 1;
        } else {
            ++good;
            p += n;
        }
    }
    return good >= bad ? ReadingEncoding::kUtf8 : ReadingEncoding::kGbk;
}

void foldLine(const unsigned char* bytes, size_t size, ReadingEncoding encoding, FoldedLine& line) {
    line.text.resize(size);
    char* const start = &line.text[0];
    Folding out{start};
    const unsigned char* p = bytes;
    const unsigned char* end = bytes + size;
    while (p < end) {
        unsigned char b = *p;
        if (b >= 0x20 && b < 0x7F) {
            const unsigned char* q = p + 1;
            while (q < end && *q >= 0x20 && *q < 0x7F) ++q;
            std::memcpy(out.at, p, static_cast<size_t>(q - p));
            out.at += q - p;
            p = q;
            continue;
        }
        if (b < 0x80) {
            if (b == 0x1B) {
                p += escapeLength(p, end);
                out.push_back(kTerminalEscape);
                continue;
            }
            if (b == 0x08) {
                // Overstrike, as man pages make bold and underlined letters:
                // the letter after the backspace stands for both.
                if (out.at > start && static_cast<unsigned char>(out.at[-1]) >= 0x20) --out.at;
                ++p;
                continue;
            }
            out.push_back(b == '\t' || b == '\r' || b == '\f' || b == '\v' ? ' ' : kSeparator);
            ++p;
            continue;
        }
        if (encoding == ReadingEncoding::kGbk) {
            // Most of a Chinese text: characters of two bytes that are letters of another script.
            while (p + 1 < end && ((*p >= 0xAA && *p <= 0xFE) || (*p >= 0x81 && *p < 0xA1)) && isGbkTrail(p[1])) {
                out.push_back(kOtherLetter);
                ++out.otherLetters;
                p += 2;
            }
            if (p == end) break;
            b = *p;
            if (b < 0x80) continue;
            if (b >= 0x81 && b <= 0xFE && p + 1 < end && isGbkTrail(p[1])) {
                putGbk(b, p[1], out);
                p += 2;
            } else {
                out.push_back(kSeparator);
                ++p;
            }
            continue;
        }
        int cut;
        int n = utf8Length(p, end, cut);
        if (n <= 0) {
            // A GBK character in a text read as UTF-8 (its first bytes had
            // none): its trail byte may be an ASCII letter, and is no letter.
            if (cut <= 1 && b >= 0x81 && b <= 0xFE && p + 1 < end && isGbkTrail(p[1]) && p[1] < 0x80) ++p;
            out.push_back(kSeparator);
            p += cut > 0 ? cut : 1;
            continue;
        }
        putCharacter(utf8Character(p, n), out);
        p += n;
    }
    line.text.resize(static_cast<size_t>(out.at - start));
    line.otherLetters = out.otherLetters;
}
