// The class's own known words: the file as a teacher saves it (byte order
// mark, CR LF, blank lines, spaces, capitals), the forms each word reaches,
// and the files refused with the line at fault.
#include "report/known_words.h"

#include <gtest/gtest.h>

#include "report/reader_level.h"
#include "tests/report/shipped_ladder.h"
#include "tests/test_files.h"

TEST(KnownWords, TakesTheFileAsATeacherSavesIt) {
    const struct {
        const char* name;
        std::string bytes;
        size_t words;
    } cases[] = {
        {"one a line", "obfuscate\nabdomen\n", 2},
        {"byte order mark, CR LF, no last line end", "\xEF\xBB\xBFobfuscate\r\nabdomen", 2},
        {"blank lines and spaces around", "\n  obfuscate \t\r\n\r\n\t\n abdomen\n\n", 2},
        {"capitals, and a word twice", "Obfuscate\nOBFUSCATE\nabdomen\nabdomen\n", 2},
        {"empty", "", 0},
        {"a byte order mark alone", "\xEF\xBB\xBF", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KnownWords known;
        ASSERT_TRUE(known.loadBytes(c.bytes));
        EXPECT_EQ(known.fault(), KnownFault::None);
        EXPECT_EQ(known.size(), c.words);
        if (c.words) {
            EXPECT_TRUE(known.gives("obfuscate"));
            EXPECT_TRUE(known.gives("abdomen"));
            EXPECT_FALSE(known.gives(" abdomen"));
        }
    }
}

TEST(KnownWords, AWordCoversItsFormsAsTheListsAndTheLadderReachThem) {
    KnownWords known;
    ASSERT_TRUE(known.loadBytes("study\ngo\nchild\nstopped\n"));
    known.addHeadwords(shippedLadder());
    EXPECT_EQ(known.size(), 4u);  // the words given, not the headwords taken in
    const struct {
        const char* word;
        bool known;
    } cases[] = {
        {"study", true},    {"studies", true},   {"studied", true},  // by the suffix rules
        {"went", true},     {"gone", true},      {"children", true},  // by the ladder's forms
        {"stop", true},     {"stops", true},     {"stopping", true},  // a form given stands for its headword
        {"student", false}, {"goal", false},     {"childhood", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(known.holds(c.word, &shippedLadder()), c.known) << c.word;
    // Which words given make a word known: what the page takes off the list.
    EXPECT_EQ(known.givenCovering("studied", &shippedLadder()), std::vector<std::string>{"study"});
    EXPECT_EQ(known.givenCovering("stops", &shippedLadder()), std::vector<std::string>{"stopped"});
    EXPECT_EQ(known.givenCovering("went", &shippedLadder()), std::vector<std::string>{"go"});
    EXPECT_TRUE(known.givenCovering("student", &shippedLadder()).empty());
    EXPECT_EQ(known.given(), (std::vector<std::string>{"child", "go", "stopped", "study"}));
    // Without the ladder, by the suffix rules alone.
    EXPECT_TRUE(known.holds("studies", nullptr));
    EXPECT_FALSE(known.holds("went", nullptr));
    // Handed down with the reader, or not at all.
    ReportReader reader{&shippedLadder(), Rung::Cet4, &known};
    EXPECT_TRUE(knownToClass(&reader, "studied"));
    reader.known = nullptr;
    EXPECT_FALSE(knownToClass(&reader, "studied"));
    EXPECT_FALSE(knownToClass(nullptr, "studied"));
}

TEST(KnownWords, RefusesWhatIsNoUtf8TextNamingTheLine) {
    const struct {
        const char* name;
        std::string bytes;
        KnownFault fault;
        size_t line;
    } cases[] = {
        {"GBK", "study\n\xB5\xA5\xB4\xCA\n", KnownFault::NotUtf8, 2},
        {"UTF-16 with its byte order mark", "\xFF\xFE" + utf16Of("study\n", false), KnownFault::NotUtf8, 1},
        {"UTF-16 big-endian", "\xFE\xFF" + utf16Of("study\n", true), KnownFault::NotUtf8, 1},
        {"UTF-16 without a mark", utf16Of("study\n", false), KnownFault::Binary, 1},
        {"a byte 0 on line 3", std::string("a\r\nb\r\nc\0d\r\n", 11), KnownFault::Binary, 3},
        {"an escape byte", "study\n\x1B[0m\n", KnownFault::Binary, 2},
        {"a cut UTF-8 character", "caf\xC3", KnownFault::NotUtf8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KnownWords known;
        EXPECT_FALSE(known.loadBytes(c.bytes));
        EXPECT_EQ(known.fault(), c.fault);
        EXPECT_EQ(known.faultLine(), c.line);
        EXPECT_EQ(known.size(), 0u);
        EXPECT_FALSE(known.holds("study", nullptr));
    }
    KnownWords missing;
    ScratchDir dir;
    EXPECT_FALSE(missing.load(dir.file("none.txt")));
    EXPECT_EQ(missing.fault(), KnownFault::Unreadable);
    EXPECT_FALSE(missing.load(dir.path()));  // a folder
    EXPECT_EQ(missing.fault(), KnownFault::Unreadable);
    writeBytes(dir.file("k.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
    EXPECT_TRUE(missing.load(dir.file("k.txt")));  // UTF-8 beyond ASCII is text
    EXPECT_TRUE(missing.gives("caf\xC3\xA9"));
}
