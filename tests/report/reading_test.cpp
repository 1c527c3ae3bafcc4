// The reader's reading: which tokens a snippet gives and which chunks it
// leaves out, names and acronyms judged in prose, and the same reading
// however a text is cut into pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "report/proper_names.h"
#include "report/reading/text_reading.h"

namespace {

const char* const kKindNames[kSkippedKinds] = {"url", "email", "code", "number", "letter"};

// The tokens of a line, abbreviations in brackets, then what was left out.
std::string readingOf(const std::string& text, ReadingEncoding encoding = ReadingEncoding::kUtf8) {
    LineReading line;
    readLine(reinterpret_cast<const unsigned char*>(text.data()), text.size(), encoding, line);
    std::string out;
    for (const ReadToken& t : line.tokens) {
        if (!out.empty()) out += ' ';
        std::string word(line.wordOf(t));
        out += t.kind == ReadToken::kAbbreviation ? "[" + word + "]" : word;
    }
    for (int k = 0; k < kSkippedKinds; ++k)
        if (line.skipped[k]) out += std::string(out.empty() ? "" : " ") + "{" + std::string(kKindNames[k]) + " " + std::to_string(line.skipped[k]) + "}";
    if (line.otherLetters) out += std::string(out.empty() ? "" : " ") + "{other " + std::to_string(line.otherLetters) + "}";
    return out;
}

TEST(Reading, TheTokensOfSnippets) {
    struct Case {
        const char* text;
        const char* reading;
    } cases[] = {
        // Diacritics fold to their base letters; the plain spellings are as they were.
        {"caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 cafe naive", "cafe naive resume cafe naive"},
        {"Stra\xC3\x9F" "e \xC3\x86sop cafe\xCC\x81", "strasse aesop cafe"},
        // Contractions and possessives are their word; no t, s, ll or m is left.
        {"don't can't won't I'm we'll they've it's John's o'clock", "do can will i we they it john clock"},
        {"isn\xE2\x80\x99t the students' O'Brien", "is the students o'brien"},
        {"dont cant", "dont cant"},
        // Abbreviations, with their periods and without.
        {"Mr. Smith met Dr Who at 5 p.m. with Mrs. Ms. Prof. Jr. St. Ann",
         "[mr] smith met [dr] who at [p.m.] with [mrs] [ms] [prof] [jr] [st] ann"},
        {"e.g. i.e. etc. vs. the U.S. and the U.K. O.K.", "[e.g.] [i.e.] [etc] [vs] the [u.s.] and the [u.k.] [o.k.]"},
        // URLs, e-mail addresses, paths and options are left out whole.
        {"see http://example.com/a?b=c, and (www.debian.org).", "see and {url 2}"},
        {"write to john.doe@example.org today", "write to today {email 1}"},
        {"/etc/debian_version C:\\Windows\\x ~/bin ../up usr/share/doc", "{code 5}"},
        {"use -s or --report=json, not -5", "use or not {code 2}"},
        // Format specifiers, escapes, terminal escape sequences, identifiers.
        {"%s and %5.2f and %1$d\\n but 50% off", "and and but off {code 4}"},
        {"\x1b[32mgreen\x1b[0m \x1b]0;title\x07", "green {code 3}"},
        {"0x1f utf8 zh_CN KDEB_PKGVERSION $HOME ${PATH} \\section", "{code 7}"},
        {"version 1.2.3 of config.h and debian.org", "version of and {url 1} {code 1}"},
        // Numbers with suffixes; plain numbers were never words.
        {"the 5th time in the 1990s, 42 and 3.14", "the time in the and {number 2}"},
        // Single letters other than a and I, initials included.
        {"C. J. Keyser and J.R.R. Tolkien, a test, I think, x y", "keyser and tolkien a test i think {letter 7}"},
        // Hyphenated words count as their parts.
        {"well-known e-mail", "well known mail {letter 1}"},
        // Words joined by a missing space are two.
        {"the end.The start", "the end the start"},
        // Other scripts are letters of no English word; a GBK trail byte is never a letter.
        {"\xE6\x88\x91\xE5\x96\x9C\xE6\xAC\xA2" "Apple\xE5\x85\xAC\xE5\x8F\xB8\xE3\x80\x82", "apple {other 5}"},
        {"N\bNA\bAM\bME", "name"},
    };
    for (const Case& c : cases) EXPECT_EQ(readingOf(c.text), c.reading) << c.text;
    // GBK: B0 41 is one character (the byte rule read its trail as the word A);
    // A3C1 is a full-width A.
    EXPECT_EQ(readingOf("\xB0\x41\xC4\xE3 good \xA3\xC1\xA3\xC2\xA3\xC3", ReadingEncoding::kGbk),
              "good abc {other 2}");
    // Read as UTF-8 (a text whose first bytes were ASCII alone), a GBK
    // character's trail byte is still no letter.
    EXPECT_EQ(readingOf("\xB0\x41\xC4\xE3 good \xB0\x41pple caf\xC3\xA9", ReadingEncoding::kUtf8), "good pple cafe");
}

TEST(Reading, TheEncodingByTheFirstBytes) {
    const std::string utf8 = "caf\xC3\xA9 \xE6\x88\x91";
    const std::string gbk = "\xC4\xE3\xBA\xC3 \xCA\xC0\xBD\xE7";
    EXPECT_EQ(readingEncodingOf(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size()), ReadingEncoding::kUtf8);
    EXPECT_EQ(readingEncodingOf(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size()), ReadingEncoding::kGbk);
    EXPECT_EQ(readingEncodingOf(nullptr, 0), ReadingEncoding::kUtf8);
}

// The reading of a text in pieces of the sizes given (described), read in the order
// given by `backwards` on as many workers.
std::string describe(const ReadingCounts& counts);

std::string readInPieces(const std::string& text, const std::vector<size_t>& cuts, bool backwards) {
    TextReading reading(static_cast<unsigned>(cuts.size() + 1));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    reading.start(bytes, text.size());
    std::vector<size_t> at = {0};
    for (size_t cut : cuts) at.push_back(cut);
    at.push_back(text.size());
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        size_t piece = backwards ? at.size() - 2 - k : k;
        reading.read(static_cast<unsigned>(piece), piece, bytes + at[piece], at[piece + 1] - at[piece]);
    }
    reading.finish();
    return describe(reading.counts());
}

std::string describe(const ReadingCounts& counts) {
    std::vector<std::string> words;
    counts.words.forEach([&](std::string_view word, const WordEvidence& e) {
        std::string w = std::string(word) + ":" + std::to_string(e.count());
        for (uint64_t use : e.uses) w += "," + std::to_string(use);
        w += ":" + std::string(e.capitalised) + ":" + std::string(e.capitals) + (e.abbreviation ? ":abbr" : "");
        words.push_back(w);
    });
    std::sort(words.begin(), words.end());
    std::string out;
    for (const std::string& w : words) out += w + " ";
    for (uint64_t s : counts.skipped) out += std::to_string(s) + " ";
    return out + std::to_string(counts.otherLetters);
}

TEST(Reading, TheSameReadingHoweverTheTextIsCut) {
    // A URL, a contraction, an abbreviation, a GBK character and capitals
    // that a cut may split, in lines that a cut may join.
    const std::string utf8 =
        "Mr. Smith didn't visit http://www.debian.org/x today.\n"
        "See Debian's FAQ at 5 p.m., caf\xC3\xA9 \xE6\x88\x91 and GNU tools.\n\n"
        "THE SOFTWARE IS PROVIDED AS IS\n"
        "no line feed at the end: e.g. O.K.";
    const std::string gbk = "\xC4\xE3\xBA\xC3 Mr. Li \xB0\x41\xB0\x41 don't\n\xCA\xC0\xBD\xE7 GNU\n";
    for (const std::string& text : {utf8, gbk}) {
        const std::string whole = readInPieces(text, {}, false);
        for (size_t cut = 1; cut < text.size(); ++cut) {
            EXPECT_EQ(readInPieces(text, {cut}, false), whole) << cut;
            EXPECT_EQ(readInPieces(text, {cut}, true), whole) << cut;
        }
        for (size_t size = 1; size <= 7; ++size) {
            std::vector<size_t> cuts;
            for (size_t at = size; at < text.size(); at += size) cuts.push_back(at);
            EXPECT_EQ(readInPieces(text, cuts, size % 2 == 0), whole) << size;
        }
    }
    // And what the whole gives is the reading of its lines.
    TextReading reading(1);
    reading.start(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size());
    reading.read(0, 0, reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size());
    reading.finish();
    const ReadingCounts& counts = reading.counts();
    EXPECT_EQ(counts.words.find("a"), nullptr);
    ASSERT_NE(counts.words.find("do"), nullptr);
    EXPECT_EQ(counts.words.find("do")->count(), 1u);
    ASSERT_NE(counts.words.find("mr"), nullptr);
    EXPECT_TRUE(counts.words.find("mr")->abbreviation);
    EXPECT_EQ(counts.otherLetters, 6u);
}

TEST(Reading, LongLinesInSegmentsAndChunksTooLongLeftOut) {
    // A line of words longer than a segment, a chunk longer than one, and
    // text with no line feed at all, cut in many ways.
    std::string words;
    while (words.size() < TextReading::kLongLine * 5 / 2) words += "Mr. Smith didn't read GNU books. ";
    std::string text = words + "and " + std::string(TextReading::kLongLine + 3, 'x') + " after it " + words + "\n" +
                       "short line\n" + words;
    const std::string whole = readInPieces(text, {}, false);
    TextReading reading(1);
    reading.start(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    reading.read(0, 0, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    reading.finish();
    const ReadingCounts& counts = reading.counts();
    EXPECT_EQ(counts.words.find(std::string(TextReading::kLongLine + 3, 'x')), nullptr);
    EXPECT_EQ(counts.skipped[kSkippedCode], 1u);
    ASSERT_NE(counts.words.find("after"), nullptr);
    EXPECT_EQ(counts.words.find("after")->count(), 1u);
    for (size_t size : {size_t(1) << 16, size_t(100003), size_t(1) << 20}) {
        std::vector<size_t> cuts;
        for (size_t at = size; at < text.size(); at += size) cuts.push_back(at);
        EXPECT_EQ(readInPieces(text, cuts, false), whole) << size;
        EXPECT_EQ(readInPieces(text, cuts, true), whole) << size;
    }
}

// How each word of a text is judged, for the words given.
std::string judged(const std::string& text, const std::vector<std::string>& words) {
    TextReading reading(1);
    reading.start(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    reading.read(0, 0, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    reading.finish();
    std::string out;
    for (const std::string& w : words) {
        const WordEvidence* at = reading.counts().words.find(w);
        if (!at) {
            out += w + ":none ";
            continue;
        }
        WordJudgement j = judgeWord(*at, isProperName(w));
        out += w + (j == kNameWord ? ":name(" : j == kAcronymWord ? ":acronym(" : ":common(") +
               writtenForm(*at, j) + ") ";
    }
    return out;
}

TEST(Reading, NamesAndAcronymsJudgedInProse) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* judged;
    } cases[] = {
        // A URL neither makes nor vetoes a name.
        {"Debian is free. See www.debian.org and /etc/debian_version. We like Debian.", {"debian"},
         "debian:name(Debian) "},
        {"We like debian and Debian.", {"debian"}, "debian:common() "},
        // Capitals in a disclaimer or a heading are no evidence.
        {"THE SOFTWARE IS PROVIDED WITHOUT WARRANTY OF MERCHANTABILITY OR FITNESS.\nNAME\n",
         {"merchantability", "fitness", "name"}, "merchantability:common() fitness:common() name:common() "},
        // Two or more capitals in prose: an acronym, unless the word stands in lower case.
        {"I use GNU tools and the HTTP FAQ. We sell DVDs and CPUs.", {"gnu", "http", "faq", "dvds", "cpus"},
         "gnu:acronym(GNU) http:acronym(HTTP) faq:acronym(FAQ) dvds:acronym(DVDs) cpus:acronym(CPUs) "},
        {"The gnu is an animal. Many use GNU software.", {"gnu"}, "gnu:common() "},
        // A capital only where sentences begin: a name only if it is a proper name.
        {"Meticulous care. Margaret came.", {"meticulous", "margaret"},
         "meticulous:common() margaret:name(Margaret) "},
        // 80% of the uses in prose, one inside a sentence.
        {"We saw Paris and Paris and Paris and Paris and paris.", {"paris"}, "paris:name(Paris) "},
        {"We saw Zorbly and Zorbly and zorbly and zorbly.", {"zorbly"}, "zorbly:common() "},
        // The period of an abbreviation ends no sentence.
        {"Mr. Zorbly came.", {"zorbly"}, "zorbly:name(Zorbly) "},
        {"It ended. Zorbly came.", {"zorbly"}, "zorbly:common() "},
    };
    for (const Case& c : cases) EXPECT_EQ(judged(c.text, c.words), c.judged) << c.text;
}

// What the lines of a text give, each read on its own and counted in a plain
// map: the table the reading keeps, filled by threads and joined shard by
// shard, must hold the same.
std::string describeLines(const std::string& text) {
    struct Seen {
        uint64_t uses[kUseNoEvidence + 1] = {};
        std::string capitalised, capitals;
        bool abbreviation = false;
    };
    auto keepFirst = [](std::string& kept, std::string_view form) {
        if (!form.empty() && (kept.empty() || form < kept)) kept = std::string(form);
    };
    std::map<std::string, Seen> seen;
    uint64_t skipped[kSkippedKinds] = {}, other = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    ReadingEncoding encoding = readingEncodingOf(bytes, text.size());
    for (size_t at = 0; at <= text.size();) {
        size_t feed = text.find('\n', at);
        if (feed == std::string::npos) feed = text.size();
        LineReading line;
        readLine(bytes + at, feed - at, encoding, line);
        for (const ReadToken& t : line.tokens) {
            Seen& s = seen[std::string(line.wordOf(t))];
            ++s.uses[t.writing];
            s.abbreviation = s.abbreviation || t.kind == ReadToken::kAbbreviation;
            if (t.writing == kUseCapitalAtStart || t.writing == kUseCapitalInside) keepFirst(s.capitalised, line.writtenOf(t));
            else if (t.writing == kUseCapitals || t.writing == kUseNoEvidence) keepFirst(s.capitals, line.writtenOf(t));
        }
        for (int k = 0; k < kSkippedKinds; ++k) skipped[k] += line.skipped[k];
        other += line.otherLetters;
        at = feed + 1;
    }
    std::string out;
    for (const auto& entry : seen) {
        const Seen& e = entry.second;
        uint64_t count = 0;
        for (uint64_t use : e.uses) count += use;
        out += entry.first + ":" + std::to_string(count);
        for (uint64_t use : e.uses) out += "," + std::to_string(use);
        out += ":" + e.capitalised + ":" + e.capitals + (e.abbreviation ? ":abbr" : "") + " ";
    }
    for (uint64_t s : skipped) out += std::to_string(s) + " ";
    return out + std::to_string(other);
}

TEST(Reading, TheTableHoldsWhatTheLinesGiveOnRandomTextsCutAtRandom) {
    // Random texts of tricky snippets and of more distinct words than a
    // thread keeps before its words join the text's (long ones, and each in
    // several cases), cut at random points, read on 1 to 4 threads in a
    // random order.
    std::mt19937 random(20270103);
    std::vector<std::string> words;
    for (int k = 0; k < 80000; ++k) {
        std::string w;
        size_t length = 2 + random() % (k % 50 == 0 ? 30 : 9);
        for (size_t i = 0; i < length; ++i) w.push_back(static_cast<char>('a' + random() % 26));
        words.push_back(w);
    }
    const char* const snippets[] = {"don't", "Mr.", "e.g.", "U.S.", "O'Brien", "caf\xC3\xA9", "GNU", "DVDs",
                                    "http://www.debian.org/x", "%s", "5th", "C.", "\xE6\x88\x91", "well-known",
                                    "THE SOFTWARE IS PROVIDED", "the end.The", "Debian's", "a", "I", "\x1b[32m"};
    for (int round = 0; round < 4; ++round) {
        std::string text;
        while (text.size() < 700000) {
            uint32_t pick = random() % 100;
            if (pick < 8) {
                text += snippets[random() % (sizeof snippets / sizeof *snippets)];
            } else {
                std::string w = words[random() % words.size()];
                if (pick < 20) w[0] = static_cast<char>(w[0] - 32);
                else if (pick < 24) for (char& c : w) c = static_cast<char>(c - 32);
                text += w;
            }
            pick = random() % 100;
            text += pick < 8 ? "\n" : pick < 14 ? ". " : pick < 16 ? ", " : " ";
        }
        const std::string expected = describeLines(text);
        size_t pieces = 1 + random() % 300;
        std::vector<size_t> at = {0};
        for (size_t k = 1; k < pieces; ++k) at.push_back(random() % text.size());
        at.push_back(text.size());
        std::sort(at.begin(), at.end());
        std::vector<size_t> order(pieces);
        for (size_t k = 0; k < pieces; ++k) order[k] = k;
        std::shuffle(order.begin(), order.end(), random);
        unsigned workers = 1 + round;  // one and two threads keep more words than they keep apart
        TextReading reading(workers);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
        reading.start(bytes, text.size());
        for (size_t k : order)
            reading.read(static_cast<unsigned>(k % workers), k, bytes + at[k], at[k + 1] - at[k]);
        reading.finish();
        EXPECT_EQ(describe(reading.counts()), expected) << round << " " << pieces << " " << workers;
    }
}

}  // namespace
