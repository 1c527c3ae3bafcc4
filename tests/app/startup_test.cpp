// Start-up and the batch run through the scripted platform.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/ladder.h"
#include "os/file_system.h"
#include "tests/fake_platform.h"
#include "tests/test_files.h"

namespace {

// Drives the start-up code inside the test process, with the message boxes, the overwrite question
// and the dialog replaced by a recording fake. A fixture test sets a command line in g_fake, calls
// runProgram, then compares the exit code with the boxes, the slots seen by the dialog and the
// files left behind. The fake is global, so a test with several runs resets it between them, and
// clears or rewrites output files where a leftover would raise the question. The plain tests at
// the end check the loaders of the built-in texts.
typedef std::vector<std::string> Texts;

// The index is the slot number: 0 is the input, 1 and 2 the level-4 and level-6 words, 3 the other
// words, 4 the page. Loops from 1 to 4 therefore touch the outputs and leave the input alone. The
// order must match that of the paths on the command line.
const char* const kSlots[] = {"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"};

// GoogleTest builds a new fixture object for each test, so each starts in its own folder without
// outputs from another test. The fake outlives the object, which is why it is reset both before
// and after a test.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        resetFakePlatform();
        program = dir.file("lexorin");
        // The lists are tiny so that the result can be followed by hand: of the input's words,
        // read is in level 4, abandon in level 6 and qwerty in neither.
        writeBytes(dir.file("Grade_4.txt"), "read\nbook\n");
        writeBytes(dir.file("Grade_6.txt"), "abandon\n");
        // A copy of the shipped ladder, so a test can delete or damage it without touching the
        // source tree.
        writeBytes(dir.file("ladder.txt"), readBytes(sourcePath("data/ladder.txt")));
        writeBytes(dir.file("in.txt"), "Read  & abandon qwerty\n");
    }
    void TearDown() override { resetFakePlatform(); }

    std::string path(int slot) { return dir.file(kSlots[slot]); }
    // The command line of the program with these tokens after its own path.
    void commandLine(const Texts& tokens) {
        // Each token is put in quotes, so a path with blanks stays whole and an empty token
        // becomes a pair of quotes instead of vanishing. Quotes inside a token are not escaped, so
        // a token must not contain one.
        std::string line = "\"" + program + "\"";
        for (const std::string& t : tokens) line += " \"" + t + "\"";
        g_fake.commandLine = line;
    }
    void allFive() { commandLine({path(0), path(1), path(2), path(3), path(4)}); }
    Texts boxTexts() {
        // Questions are recorded among the boxes too, in the order shown. Comparing the whole list
        // therefore checks the order and also that no further box appeared.
        Texts out;
        for (const RecordedBox& b : g_fake.boxes) out.push_back(b.text);
        return out;
    }
    std::string text(unsigned entry) { return builtInString(entry); }
    std::string question(const std::string& fileName) {
        // Works on a copy of the entry, which must hold a %s: without one, find gives npos and
        // replace throws std::out_of_range. The question names the file without its folder, so
        // callers pass l4.txt and not the full path.
        std::string q = text(kOverwriteQuestion);
        return q.replace(q.find("%s"), 2, fileName);
    }

    ScratchDir dir;
    std::string program;
};

// Read is lower-cased and found in level 4, abandon in level 6, and qwerty falls to the other
// words. The words are written with CR LF although the input has a bare LF. No output exists yet,
// so no question is asked and the done message is the single box.
TEST_F(Startup, FivePathsGradeInBatchMode) {
    allFive();
    EXPECT_EQ(runProgram(nullptr), 0);
    // Has to be an ASSERT, because the lines below index boxes[0], which is undefined on an empty
    // container.
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].text, text(kDoneText));
    EXPECT_EQ(g_fake.boxes[0].title, "Lexorin");
    EXPECT_FALSE(g_fake.boxes[0].question);
    EXPECT_EQ(g_fake.boxes[0].owner, nullptr);
    EXPECT_EQ(g_fake.dialogRuns, 0);
    EXPECT_EQ(readBytes(path(1)), "read\r\n");
    EXPECT_EQ(readBytes(path(2)), "abandon\r\n");
    EXPECT_EQ(readBytes(path(3)), "qwerty\r\n");
    EXPECT_EQ(g_appTitle == "Lexorin", true);
}

// With no paths there is nothing to grade, so the dialog runs, and the run ends with 2 once it is
// closed.
TEST_F(Startup, TheProgramAloneOpensTheDialogWithEmptySlots) {
    commandLine({});
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_fake.dialogRuns, 1);
    EXPECT_EQ(g_fake.slotsAtDialog, Texts(5, ""));
    EXPECT_TRUE(g_fake.boxes.empty());
    // A count is one more than the words written to the file: read and book give 3, abandon gives
    // 2.
    EXPECT_EQ(g_level4Words.count, 3u);  // both lists were loaded first
    EXPECT_EQ(g_level6Words.count, 2u);
}

// Fewer than five paths are handed to the dialog instead of being graded. No answer is queued
// here, and the fake then counts the question as answered yes, so slot 1 keeps its path. A yes by
// itself writes nothing: the old text is still there afterwards.
TEST_F(Startup, SomePathsFillTheirSlotsAndOpenTheDialog) {
    writeBytes(path(1), "existing");
    commandLine({path(0), path(1), path(2)});
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_fake.slotsAtDialog, Texts({path(0), path(1), path(2), "", ""}));
    // The existing output raised the question; the missing one was created empty.
    EXPECT_EQ(boxTexts(), Texts({question("l4.txt")}));
    EXPECT_TRUE(g_fake.boxes[0].question);
    EXPECT_EQ(g_fake.boxes[0].owner, nullptr);
    EXPECT_EQ(g_fake.boxes[0].title, "Lexorin");
    EXPECT_EQ(readBytes(path(1)), "existing");
    EXPECT_TRUE(fileExists(path(2)));
    EXPECT_EQ(readBytes(path(2)), "");
    // Slot 3 had no token, so no check ran for it and no file was made.
    EXPECT_FALSE(fileExists(path(3)));
}

// The input is checked first and its failure ends the checks. Otherwise path(1), which exists,
// would raise the question and path(2) would be created empty. With all slots empty the run goes
// on to the dialog and ends with 2.
TEST_F(Startup, AMissingInputStopsTheOtherTokensFromBeingStoredOrTested) {
    writeBytes(path(1), "existing");
    commandLine({dir.file("missing.txt"), path(1), path(2), path(3), path(4)});
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_fake.slotsAtDialog, Texts(5, ""));
    // No question asked: only the input named, with why.
    EXPECT_EQ(boxTexts(), Texts({dir.file("missing.txt") + "：" + text(kInputFailedText)}));
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_FALSE(g_fake.boxes[0].question);
    EXPECT_FALSE(fileExists(path(2)));  // nothing created
}

// The answers yes, no, yes, yes are taken in slot order from 1, so slot 2 is emptied while 3 and 4
// are still asked about and kept. One empty slot is enough to open the dialog in place of the
// grading, so even the outputs answered with yes keep their old text.
TEST_F(Startup, AnOutputRefusedAtTheQuestionIsEmptiedAndTheDialogOpens) {
    for (int k = 1; k < 5; ++k) writeBytes(path(k), "keep " + std::to_string(k));
    allFive();
    g_fake.answers = {true, false, true, true};
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(boxTexts(), Texts({question("l4.txt"), question("l6.txt"), question("other.txt"),
                                 question("page.htm")}));
    EXPECT_EQ(g_fake.slotsAtDialog, Texts({path(0), path(1), "", path(3), path(4)}));
    for (int k = 1; k < 5; ++k) EXPECT_EQ(readBytes(path(k)), "keep " + std::to_string(k));
}

// With all four questions accepted the five slots stay filled, and the run grades without the
// dialog. The old text is replaced and not added to: nothing of it is left before qwerty.
TEST_F(Startup, YesToEveryQuestionGradesOverTheOldOutputs) {
    for (int k = 1; k < 5; ++k) writeBytes(path(k), "old");
    allFive();
    g_fake.answers = {true, true, true, true};
    EXPECT_EQ(runProgram(nullptr), 0);
    EXPECT_EQ(readBytes(path(3)), "qwerty\r\n");
}

// The boxes come in the order of the work: the paths are checked, which raises the question for
// l4.txt, and then the lists are loaded. So empty output files may already exist when a run ends
// with 1 for want of a list.
TEST_F(Startup, TheQuestionComesBeforeTheListsAndAMissingListEndsWithOne) {
    writeBytes(path(1), "existing");
    std::remove(dir.file("Grade_4.txt").c_str());
    allFive();
    EXPECT_EQ(runProgram(nullptr), 1);
    EXPECT_EQ(boxTexts(), Texts({question("l4.txt"), text(kWordListsMissingText)}));
    EXPECT_FALSE(g_fake.boxes[1].question);
    EXPECT_EQ(g_fake.boxes[1].owner, nullptr);
    EXPECT_TRUE(fileExists(path(2)));  // created empty by its check
    EXPECT_EQ(readBytes(path(2)), "");
    EXPECT_EQ(g_fake.dialogRuns, 0);
}

// Level 4 is loaded first and its failure ends the loading. Grade_6.txt is still there in the
// first run, so a count of 0 shows that it was not loaded. In the second run it is the one
// missing, and the same message is given.
TEST_F(Startup, TheLevel6ListIsNotTriedWhenTheLevel4ListFailed) {
    std::remove(dir.file("Grade_4.txt").c_str());
    commandLine({});
    EXPECT_EQ(runProgram(nullptr), 1);
    EXPECT_EQ(g_level6Words.count, 0u);
    std::remove(dir.file("Grade_6.txt").c_str());
    writeBytes(dir.file("Grade_4.txt"), "a\n");
    // Drops the box of the first run, which would otherwise stand first in the comparison below.
    resetFakePlatform();
    commandLine({});
    EXPECT_EQ(runProgram(nullptr), 1);
    EXPECT_EQ(boxTexts(), Texts({text(kWordListsMissingText)}));
}

// The exam ladder beside the lists is read for a report or a words file
// only: missing or damaged, it is named and nothing is written (exit 1);
// the classic run never reads it and is done as before.
TEST_F(Startup, AMissingOrDamagedLadderRefusesTheReportAlone) {
    // Read from the source tree and not from the scratch copy, because the loop below deletes and
    // overwrites that copy.
    const std::string shipped = readBytes(sourcePath("data/ladder.txt"));
    // The present flag tells a missing file from one with the given bytes. The middle case keeps
    // the first half of the shipped ladder, so it still begins like one and counts as cut off. The
    // last case is a plain word and is not taken for a ladder at all.
    const struct {
        const char* name;
        bool present;
        std::string bytes;
        LadderFault fault;
    } cases[] = {
        {"missing", false, "", LadderFault::Unreadable},
        {"cut short", true, shipped.substr(0, shipped.size() / 2), LadderFault::Truncated},
        {"not a ladder", true, "abandon\n", LadderFault::NotLadder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir.file("ladder.txt").c_str());
        if (c.present) writeBytes(dir.file("ladder.txt"), c.bytes);
        for (const char* option : {"--report", "--words"}) {
            resetFakePlatform();
            // Outputs left by an earlier pass would raise the overwrite question in this one.
            for (int k = 1; k < 5; ++k) std::remove(path(k).c_str());
            std::string asked = dir.file(std::string(option) == "--report" ? "r.json" : "w.csv");
            std::remove(asked.c_str());
            commandLine({option, asked, path(0), path(1), path(2), path(3), path(4)});
            EXPECT_EQ(runProgram(nullptr), 1);
            ASSERT_FALSE(g_fake.boxes.empty());
            // The expected text is built by ladderFaultText, so what is checked here is which
            // fault and which file are named, not the wording.
            EXPECT_EQ(g_fake.boxes.back().text, ladderFaultText(c.fault, dir.file("ladder.txt"), 0));
            EXPECT_FALSE(fileExists(asked));
        }
        // The damaged ladder is still in place here: five paths without an option must grade as if
        // it were whole.
        resetFakePlatform();
        for (int k = 1; k < 5; ++k) std::remove(path(k).c_str());
        commandLine({path(0), path(1), path(2), path(3), path(4)});
        EXPECT_EQ(runProgram(nullptr), 0);
        ASSERT_FALSE(g_fake.boxes.empty());
        EXPECT_EQ(g_fake.boxes.back().text, text(kDoneText));
        EXPECT_EQ(readBytes(path(1)), "read\r\n");
    }
}

// Each case runs twice, plain and with --report in front, and both runs must end with the same
// exit code and the same closing text.
TEST_F(Startup, EachGradeResultHasItsMessageAndExitCode) {
    // Linux's /dev/full can be opened but fails each write for lack of space, so it gives 3 at the
    // writing. The name "." becomes the scratch folder itself: it exists, so it passes the check,
    // and then fails to be read with 1. Naming in.txt in slot 4 makes input and output one file,
    // which is refused with 2.
    struct Case {
        const char* name;
        int slot;  // the slot given a special path, or -1
        std::string special;
        int exitCode;
        unsigned entry;
    } cases[] = {
        {"done", -1, "", 0, kDoneText},
        {"an output that is the input", 4, "in.txt", 2, kOutputFailedText},
#ifndef _WIN32
        {"an output that cannot be written", 1, "/dev/full", 3, kWriteFailedText},
        {"an input that cannot be read", 0, ".", 1, kInputFailedText},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        Texts tokens = {path(0), path(1), path(2), path(3), path(4)};
        // /dev/full is an absolute path and is used as it stands; the other special names are put
        // inside the scratch folder.
        if (c.slot >= 0) tokens[c.slot] = c.special == "/dev/full" ? c.special : dir.file(c.special);
        for (int k = 1; k < 5; ++k) std::remove(path(k).c_str());
        commandLine(tokens);
        EXPECT_EQ(runProgram(nullptr), c.exitCode);
        ASSERT_FALSE(g_fake.boxes.empty());
        // The last box is compared and not the first, since an output that already exists, such as
        // in.txt in slot 4, can raise the question before the closing message.
        EXPECT_EQ(g_fake.boxes.back().text, text(c.entry));
        EXPECT_FALSE(g_fake.boxes.back().question);
        // The classic run shows its failures with the information icon, as
        // its outcome; with a report asked for, a failure shows the error icon.
        EXPECT_FALSE(g_fake.boxes.back().failure);
        resetFakePlatform();
        for (int k = 1; k < 5; ++k) std::remove(path(k).c_str());
        Texts withReport = {"--report", dir.file("r.json")};
        // The option has to stand in front of the paths; after the fifth path it would be refused.
        withReport.insert(withReport.end(), tokens.begin(), tokens.end());
        std::remove(dir.file("r.json").c_str());
        commandLine(withReport);
        EXPECT_EQ(runProgram(nullptr), c.exitCode);
        ASSERT_FALSE(g_fake.boxes.empty());
        EXPECT_EQ(g_fake.boxes.back().text, text(c.entry));
        EXPECT_EQ(g_fake.boxes.back().failure, c.exitCode != 0);
        // Holds even for the case that names in.txt as an output, so the clash must be found
        // before that file is emptied.
        EXPECT_EQ(readBytes(path(0)), "Read  & abandon qwerty\n");
    }
}

// A list is refused as an output whichever slot it takes and however its path is spelled. Two
// lists, two spellings and four slots make 16 runs.
TEST_F(Startup, AWordListIsNeverAnOutput) {
    const std::string lists[][2] = {
        {"Grade_4.txt", "read\nbook\n"},
        {"Grade_6.txt", "abandon\n"},
    };
    for (const auto& list : lists) {
#ifdef _WIN32
        std::string other = list[0];
        // File names on Windows ignore case, so GRADE_4.TXT is the same file. The cast is needed
        // because toupper is undefined for a negative char.
        for (char& c : other) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
#else
        // The ./ gives a different text for the same file, so comparing the path texts alone would
        // miss it.
        std::string other = "./" + list[0];
#endif
        for (const std::string& spelling : {dir.file(list[0]), dir.file(other)}) {
            for (int slot = 1; slot < 5; ++slot) {
                SCOPED_TRACE(spelling + " as output " + std::to_string(slot));
                resetFakePlatform();
                // All outputs exist beforehand. With no answers queued the questions count as yes,
                // so the run gets as far as the grading, which is where the list is refused.
                for (int k = 1; k < 5; ++k) writeBytes(path(k), "old");
                Texts tokens = {path(0), path(1), path(2), path(3), path(4)};
                tokens[slot] = spelling;
                commandLine(tokens);
                EXPECT_EQ(runProgram(nullptr), kGradeOutputFailed);
                ASSERT_FALSE(g_fake.boxes.empty());
                EXPECT_EQ(g_fake.boxes.back().text, text(kOutputFailedText));
                EXPECT_EQ(readBytes(dir.file(list[0])), list[1]);
                // The refusal has to come before the first write: whichever slot holds the list,
                // the outputs before and after it still read "old". The slot itself is skipped
                // because its usual file was not on the command line.
                for (int k = 1; k < 5; ++k)
                    if (k != slot) {
                        EXPECT_EQ(readBytes(path(k)), "old") << k;
                    }
            }
        }
    }
    // A file of the same name elsewhere is an ordinary output.
    resetFakePlatform();
    // Shows that the refusal goes by the file and not by its name. The remaining outputs still
    // hold "old" from the loop and are written over after an unqueued yes.
    ScratchDir elsewhere;
    commandLine({path(0), elsewhere.file("Grade_4.txt"), path(2), path(3), path(4)});
    EXPECT_EQ(runProgram(nullptr), kGradeDone);
    EXPECT_EQ(readBytes(elsewhere.file("Grade_4.txt")), "read\r\n");
}

// The single box is the refusal with the folder's path in it. As after a no, just that slot is
// emptied, and the dialog opens with the other four.
TEST_F(Startup, ADirectoryAsAnOutputIsRefusedWithoutTheQuestion) {
    ScratchDir folder;
    commandLine({path(0), path(1), folder.path(), path(3), path(4)});
    EXPECT_EQ(runProgram(nullptr), 2);
    std::string isFolder = text(kOutputIsFolderText);
    EXPECT_EQ(boxTexts(), Texts({isFolder.replace(isFolder.find("%s"), 2, folder.path())}));
    EXPECT_FALSE(g_fake.boxes[0].failure);  // the classic run's information icon
    EXPECT_EQ(g_fake.slotsAtDialog, Texts({path(0), path(1), "", path(3), path(4)}));
}

TEST_F(Startup, RunAndReportShowsItsMessageOwnedByTheGivenWindow) {
    // The run without paths loads the lists and ends with the dialog's 2. After it runAndReport is
    // called directly, with the slots filled by hand.
    commandLine({});
    ASSERT_EQ(runProgram(nullptr), 2);
    for (int k = 0; k < 5; ++k) g_paths[k] = path(k).c_str();
    // An arbitrary value to compare with the recorded owners; no real window is needed.
    WindowHandle dialog = reinterpret_cast<WindowHandle>(0x1234);
    g_fake.boxes.clear();
    EXPECT_EQ(runAndReport(g_paths, g_classicReports, dialog), kGradeDone);
    // The outputs exist by now, yet no question is recorded below: the question belongs to the
    // path checks at start-up, and runAndReport goes straight to the grading.
    g_paths[0] = dir.file("missing.txt").c_str();
    EXPECT_EQ(runAndReport(g_paths, g_classicReports, dialog), kGradeInputFailed);
    EXPECT_EQ(boxTexts(), Texts({text(kDoneText), text(kInputFailedText)}));
    EXPECT_EQ(g_fake.boxes[0].owner, dialog);
    EXPECT_EQ(g_fake.boxes[1].owner, dialog);
}

// A bare name has no folder in it, and an empty command line has no name at all, so the lists must
// come from the folder of executablePath. Both runs have no paths and end at the dialog; the
// counts of 3 and 2 show that the fixture's lists were loaded.
TEST_F(Startup, TheListsAreFoundBesideTheExecutableWhenStartedByItsBareName) {
    g_fake.commandLine = "lexorin";
    g_fake.executablePath = program;
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_level4Words.count, 3u);
    resetFakePlatform();
    g_fake.commandLine = "";
    g_fake.executablePath = program;
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_level6Words.count, 2u);
}

// Started through a link (an installed program's bin/lexorin), the path it was
// started by has no lists beside it; they are looked for beside the executable
// file. Lists beside the started path come first, and both lists come from one
// place: a lone list at the first place is not paired with one from the second.
TEST_F(Startup, TheListsAreLookedForBesideTheStartedPathThenBesideTheExecutable) {
    // Shared by all cases, which is why each pass removes both lists before it writes its own.
    ScratchDir linkDir;
    // The level-4 count tells which place was used: four words at the link give 5, the fixture's
    // two words give 3. A lone list at the link, of either level, leads to 3 again, so the pair
    // beside the executable was taken whole.
    struct Case {
        const char* name;
        const char* level4AtLink;  // null: no such file beside the started path
        const char* level6AtLink;
        const char* executable;    // "": unknown
        int exitCode;
        uint32_t level4Count;      // of the list loaded
    } cases[] = {
        {"no lists beside the link", nullptr, nullptr, "real", 2, 3},
        {"lists beside the link come first", "x\ny\nz\nw\n", "v\n", "real", 2, 5},
        {"a lone level-4 list beside the link", "x\ny\nz\nw\n", nullptr, "real", 2, 3},
        {"a lone level-6 list beside the link", nullptr, "v\n", "real", 2, 3},
        {"no lists and the executable unknown", nullptr, nullptr, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        std::remove(linkDir.file("Grade_4.txt").c_str());
        std::remove(linkDir.file("Grade_6.txt").c_str());
        if (c.level4AtLink) writeBytes(linkDir.file("Grade_4.txt"), c.level4AtLink);
        if (c.level6AtLink) writeBytes(linkDir.file("Grade_6.txt"), c.level6AtLink);
        g_fake.commandLine = "\"" + linkDir.file("lexorin") + "\"";
        // The text "real" is a mark and not a path: any non-empty text selects the fixture's
        // program path, whose folder holds both lists.
        g_fake.executablePath = *c.executable ? program : "";
        EXPECT_EQ(runProgram(nullptr), c.exitCode);
        EXPECT_EQ(g_level4Words.count, c.level4Count);
        if (c.exitCode == 1) {
            EXPECT_EQ(boxTexts(), Texts({text(kWordListsMissingText)}));
            EXPECT_EQ(g_level6Words.count, 0u);
        }
    }
}

// A list that cannot be read. Where the program is started from the desktop
// (Windows), the message names every folder looked in; where it runs inside
// an archive opened without unpacking it, the lists are still in the archive,
// and the message says to unpack it first; otherwise it does not. Elsewhere
// it is the classic text. With the information icon, as every message of the
// classic run; --out shows it with the error icon.
TEST_F(Startup, AMissingListNamesTheFoldersLookedInAndSaysToUnpackOnlyInsideAnArchive) {
    // Neither folder gets a list, and the program is said to be in one of these two, so the
    // fixture's own lists are out of reach.
    ScratchDir empty;
    ScratchDir other;
    // Started by its full path, the program's started folder and executable folder are the same,
    // and it is named once. A bare name adds no folder of its own, so one is named again. A link
    // gives two, with the started path's folder first.
    struct Case {
        const char* name;
        std::string started;     // the program's path as started
        std::string executable;  // "": unknown
        Texts folders;           // looked in, in order
    } cases[] = {
        {"started by its full path", empty.file("lexorin"), empty.file("lexorin"), {empty.path()}},
        {"started by its bare name", "lexorin", other.file("lexorin"), {other.path()}},
        {"started through a link", empty.file("lexorin"), other.file("lexorin"), {empty.path(), other.path()}},
    };
    for (bool folders : {false, true}) {
        for (bool archive : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (folders ? ", folders named" : "") + (archive ? ", in an archive" : ""));
                resetFakePlatform();
                g_fake.namesListFolders = folders;
                g_fake.runsInsideArchive = archive;
                g_fake.commandLine = "\"" + c.started + "\" \"" + path(0) + "\"";
                g_fake.executablePath = c.executable;
                EXPECT_EQ(runProgram(nullptr), 1);
                // The message grows in a fixed order: the classic text, then the looked-in text
                // with one folder per line, then the advice to unpack. The two flags are
                // independent, so an archive without named folders gives the first and last parts.
                std::string expected = text(kWordListsMissingText);
                if (folders) {
                    std::string list;
                    for (const std::string& f : c.folders) list += (list.empty() ? "" : "\n") + f;
                    std::string looked = text(kListsLookedInText);
                    expected += "\n" + looked.replace(looked.find("%s"), 2, list);
                }
                if (archive) expected += "\n" + text(kUnpackFirstText);
                EXPECT_EQ(boxTexts(), Texts({expected}));
                EXPECT_FALSE(g_fake.boxes.back().question);
                EXPECT_FALSE(g_fake.boxes.back().failure);
                resetFakePlatform();
                g_fake.namesListFolders = folders;
                g_fake.runsInsideArchive = archive;
                g_fake.commandLine = "\"" + c.started + "\" --out \"" + empty.file("o") + "\" \"" + path(0) + "\"";
                g_fake.executablePath = c.executable;
                EXPECT_EQ(runProgram(nullptr), 1);
                EXPECT_EQ(boxTexts(), Texts({expected}));
                EXPECT_TRUE(g_fake.boxes.back().failure);
            }
        }
    }
}

// A path refused at its check is named with why, all in one box before the
// lists are loaded; the run then goes on as the classic run does without it:
// the dialog opens with that slot empty, and closed it ends with 2. No at the
// question needs no word.
TEST_F(Startup, EveryPathRefusedAtItsCheckIsNamed) {
    ScratchDir folder;
    // The one output that exists beforehand. It raises the question in each case that gets as far
    // as the outputs, and its text must survive them all.
    writeBytes(path(2), "keep");
    const std::string missing = dir.file("missing.txt");
    const std::string inNoFolder = dir.file("no-such-dir/page.htm");
    const std::string input = text(kInputFailedText), output = text(kOutputFailedText);
    std::string isFolder = text(kOutputIsFolderText);
    isFolder.replace(isFolder.find("%s"), 2, folder.path());
    std::string noFolder = text(kNoSuchFolderText);
    // The text has two %s, the folder first and the whole path second. Each replace fills the
    // first one still open, so these two lines must stay in this order.
    noFolder.replace(noFolder.find("%s"), 2, dir.file("no-such-dir"));
    noFolder.replace(noFolder.find("%s"), 2, inNoFolder);
    // The answers hold one entry where path(2) is asked about and none where a missing input ends
    // the checks before the outputs. Several refusals share one box with a line each: folders in
    // slots 1 and 3 give the same line twice, joined by a line break.
    struct Case {
        const char* name;
        Texts tokens;
        std::deque<bool> answers;
        Texts slots;      // at the dialog
        std::string box;  // "": none
    } cases[] = {
        {"a missing input of five paths", {missing, path(1), path(2), path(3), path(4)}, {}, Texts(5, ""),
         missing + "：" + input},
        {"a missing input alone", {missing}, {}, Texts(5, ""), missing + "：" + input},
        {"an output in a missing folder", {path(0), path(1), path(2), path(3), inNoFolder}, {true},
         {path(0), path(1), path(2), path(3), ""}, noFolder},
        {"two outputs that are folders", {path(0), folder.path(), path(2), folder.path()}, {true},
         {path(0), "", path(2), "", ""}, isFolder + "\n" + isFolder},
        {"an empty output", {path(0), "", path(2)}, {true}, {path(0), "", path(2), "", ""},
         text(kEmptyPathName) + "：" + output},
        {"an output declined at the question", {path(0), path(1), path(2), path(3), path(4)}, {false},
         {path(0), path(1), "", path(3), path(4)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        // The checks of the case before may have created these files. Left in place they would
        // raise questions of their own and use up the queued answer.
        for (int k : {1, 3, 4}) std::remove(path(k).c_str());
        commandLine(c.tokens);
        g_fake.answers = c.answers;
        EXPECT_EQ(runProgram(nullptr), 2);
        EXPECT_EQ(g_fake.slotsAtDialog, c.slots);
        // Questions are left out, so this collects the refusals alone. For the declined output it
        // has to stay empty.
        Texts shown;
        for (const RecordedBox& b : g_fake.boxes) {
            if (b.question) continue;
            shown.push_back(b.text);
            EXPECT_FALSE(b.failure);  // the classic run's information icon
        }
        EXPECT_EQ(shown, c.box.empty() ? Texts() : Texts({c.box}));
        EXPECT_EQ(readBytes(path(2)), "keep");
        EXPECT_FALSE(fileExists(dir.file("no-such-dir")));
    }
    // The report's path too, and with a word list missing the lists' box follows.
    resetFakePlatform();
    std::remove(dir.file("Grade_6.txt").c_str());
    std::remove(path(1).c_str());
    // A folder that bears the report's name makes the report path unusable. Since path(1) was
    // removed, no question comes between the two boxes, and the missing Grade_6.txt ends the run
    // with 1 before any dialog.
    std::string report = folder.file("r.json");
    ASSERT_TRUE(makeFolders(report.c_str()));
    commandLine({"--report", report, path(0), path(1)});
    EXPECT_EQ(runProgram(nullptr), 1);
    std::string reportIsFolder = text(kOutputIsFolderText);
    reportIsFolder.replace(reportIsFolder.find("%s"), 2, report);
    EXPECT_EQ(boxTexts(), Texts({reportIsFolder, text(kWordListsMissingText)}));
}

// An empty text among many is named as one, not by nothing before the colon.
TEST_F(Startup, AnEmptyTextAmongManyIsNamedAsEmpty) {
    // With --out the tokens after the folder are texts, so the empty one counts as a text that
    // failed. The box holds its line and then the sum: of 1 text, 0 done and 1 failed, with exit
    // code 1.
    commandLine({"--out", dir.file("out"), ""});
    EXPECT_EQ(runProgram(nullptr), 1);
    EXPECT_EQ(boxTexts(), Texts({text(kEmptyPathName) + "：" + text(kInputFailedText) + "\n" +
                                 "1 篇文本中 0 篇完成，1 篇失败。"}));
}

// The empty token still takes its place: slot 1 stays empty and the later paths keep slots 2 to 4
// instead of moving up. Four usable paths are not enough to grade, so the dialog opens.
TEST_F(Startup, AnEmptyTokenNeverPassesItsCheck) {
    g_fake.commandLine = "\"" + program + "\" \"" + path(0) + "\" \"\" \"" + path(2) + "\" \"" + path(3) +
                         "\" \"" + path(4) + "\"";
    EXPECT_EQ(runProgram(nullptr), 2);
    EXPECT_EQ(g_fake.slotsAtDialog, Texts({path(0), "", path(2), path(3), path(4)}));
}

// The slots are full after page.htm, so a sixth token is passed over. It is not checked as an
// output either, as that would have created the file.
TEST_F(Startup, TokensAfterTheFifthPathAreNotUsed) {
    commandLine({path(0), path(1), path(2), path(3), path(4), dir.file("extra.txt")});
    EXPECT_EQ(runProgram(nullptr), 0);
    EXPECT_FALSE(fileExists(dir.file("extra.txt")));
}

// An option written after the five paths would otherwise be dropped in
// silence and the run reported as done without it.
TEST_F(Startup, AnOptionAfterThePathsEndsWithTwoAndTouchesNothing) {
    // Covers options with a separate value, with the value after an equals sign, and with none.
    // Even --help and --version are refused here instead of showing their text.
    const Texts options = {"--report", "--report=r.json", "--out", "--jobs=2", "--merge", "--help", "--version"};
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        resetFakePlatform();
        for (int slot = 1; slot < 5; ++slot) std::remove(path(slot).c_str());
        commandLine({path(0), path(1), path(2), path(3), path(4), option, dir.file("r.json")});
        EXPECT_EQ(runProgram(nullptr), 2);
        std::string line = text(kOptionAfterPathsText);
        // The option is named as typed, so for --report=r.json the whole token appears in the
        // line.
        line.replace(line.find("%s"), 2, option);
        EXPECT_EQ(boxTexts(), Texts({line + "\n" + text(kUsageText) + "\n" + text(kManyTextsUsageText)}));
        EXPECT_TRUE(g_fake.boxes.back().failure);
        EXPECT_TRUE(g_fake.shownTexts.empty());
        // A closed dialog gives 2 as well; the count of 0 tells the refusal apart from it.
        EXPECT_EQ(g_fake.dialogRuns, 0);
        for (int slot = 1; slot < 5; ++slot) EXPECT_FALSE(fileExists(path(slot))) << slot;
        EXPECT_FALSE(fileExists(dir.file("r.json")));
    }
    // Other tokens there keep the old rule: they are not used.
    for (const char* other : {"--", "--bogus", "-x", "extra.txt"}) {
        SCOPED_TRACE(other);
        resetFakePlatform();
        for (int slot = 1; slot < 5; ++slot) std::remove(path(slot).c_str());
        commandLine({path(0), path(1), path(2), path(3), path(4), other});
        EXPECT_EQ(runProgram(nullptr), 0);
        EXPECT_EQ(boxTexts(), Texts({text(kDoneText)}));
        EXPECT_FALSE(g_fake.boxes.back().failure);
    }
}

// Among the texts of many texts or the reports of a merge, an option is
// refused as after the five paths, before anything is made; after "--" it is
// a text like any other.
TEST_F(Startup, AnOptionAmongTheTextsIsRefusedUnlessAfterTheEndOfTheOptions) {
    // Gives the merge line a report that exists, so that its refusal is due to the option and not
    // to a missing file.
    writeBytes(dir.file("a.json"), "{}");
    const Texts lines[] = {
        {"--out", dir.file("out"), path(0), "--report", dir.file("r.json")},
        {"--out", dir.file("out"), path(0), "--words=" + dir.file("w.csv")},
        {"--out", dir.file("out"), path(0), "--jobs", "2"},
        {"--out", dir.file("out"), path(0), "--help"},
        {"--merge", dir.file("m.json"), dir.file("a.json"), "--out", dir.file("out")},
    };
    for (const Texts& line : lines) {
        std::string option;
        // Starts at 2 to pass over --out or --merge and its argument, then stops at the first
        // token beginning with two dashes. In the third line that is --jobs, and the 2 after it is
        // not looked at.
        for (size_t k = 2; k < line.size() && option.empty(); ++k)
            if (line[k].compare(0, 2, "--") == 0) option = line[k];
        SCOPED_TRACE(option);
        resetFakePlatform();
        commandLine(line);
        EXPECT_EQ(runProgram(nullptr), 2);
        std::string refusal = text(kOptionAfterPathsText);
        refusal.replace(refusal.find("%s"), 2, option);
        EXPECT_EQ(boxTexts(), Texts({refusal + "\n" + text(kUsageText) + "\n" + text(kManyTextsUsageText)}));
        EXPECT_FALSE(fileExists(dir.file("out")));
        for (const char* made : {"r.json", "w.csv", "m.json"}) EXPECT_FALSE(fileExists(dir.file(made))) << made;
    }
    resetFakePlatform();
    // After the "--" the token --report is the name of a text, and no such file exists. So in.txt
    // becomes out/in.htm, the sum reads 1 done and 1 failed of 2, and one failure is enough for
    // exit code 1.
    commandLine({"--out", dir.file("out"), "--", path(0), "--report"});
    EXPECT_EQ(runProgram(nullptr), 1);
    EXPECT_TRUE(fileExists(dir.file("out/in.htm")));
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].text, "--report：" + text(kInputFailedText) + "\n" +
                                        "2 篇文本中 1 篇完成，1 篇失败。");
}

// For a number without an entry, here 2 and 999, text() is null and not an empty text, so a caller
// must be ready for null.
TEST(LoadStringResource, GivesTheEntryOrEmpty) {
    String title = loadStringResource(kTitleText, nullptr);
    EXPECT_TRUE(title == "Lexorin");
    EXPECT_EQ(title.length(), 7u);
    EXPECT_EQ(loadStringResource(2, nullptr).text(), nullptr);
    EXPECT_EQ(loadStringResource(999, nullptr).text(), nullptr);
    EXPECT_TRUE(loadStringResource(kWriteFailedText, nullptr) == "无法写入输出文件。");
}

TEST(LoadStringResource, TheLongLoaderGivesTheWholeHelpText) {
    std::string help = builtInString(kHelpText);
    // The help text has to be longer than 256 for the two loaders to differ; with a shorter one
    // the checks below would show nothing.
    ASSERT_GT(help.size(), 256u);
    String whole = loadLongStringResource(kHelpText, nullptr);
    EXPECT_EQ(std::string(whole.text()), help);
    EXPECT_EQ(loadStringResource(kHelpText, nullptr).length(), 256u);  // the usual loader stops there
    EXPECT_TRUE(loadLongStringResource(kTitleText, nullptr) == "Lexorin");
    EXPECT_EQ(loadLongStringResource(999, nullptr).text(), nullptr);
}

}  // namespace
