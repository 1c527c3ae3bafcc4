// What each failing run leaves behind: the input is never changed, and outputs
// are only created or truncated when the run could go on.
#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "grading/grade_text.h"
#include "tests/grading/grading_fixture.h"
#include "text/guarded_files.h"

namespace {

// Holds one word for each word file: "some" and "words" are listed, "more" is in neither list. The
// "&" is no part of a word.
const char* const kText = "Some words & more\n";

// A run in a scratch folder of its own. paths[0] is the input and 1 to 4 are the outputs, in the
// order gradeText takes them, so a test can loop over the outputs by slot.
struct FailureRun {
    ScratchDir dir;
    std::string paths[5];
    // Every output gets something to write: "Some" is level 4, "words" level 6.
    SortedStringList level4 = wordList({"some"});
    SortedStringList level6 = wordList({"words"});
    WordListFiles listFiles;  // none unless a test names them

    FailureRun() {
        const char* names[5] = {"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"};
        for (int k = 0; k < 5; ++k) paths[k] = dir.file(names[k]);
        writeBytes(paths[0], kText);
    }
    // Reads the paths at the time of the call, so a test spoils one slot after construction and
    // then grades.
    GradeResult grade() {
        return gradeText(paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), paths[3].c_str(),
                         paths[4].c_str(), level4, level6, listFiles);
    }
    // Each file gets its own number, so a file that was swapped or written through another slot is
    // noticed too. It writes through paths, so it must run before a test redirects a slot.
    void keepOldOutputs() {
        for (int k = 1; k < 5; ++k) writeBytes(paths[k], "old " + std::to_string(k));
    }
    // Checks the slots from `from` up to 4; a start of 5 checks nothing.
    void expectOldOutputs(int from) {
        for (int k = from; k < 5; ++k) EXPECT_EQ(readBytes(paths[k]), "old " + std::to_string(k)) << k;
    }
};

TEST(GradeFailures, AMissingInputCreatesNothing) {
    FailureRun run;
    run.paths[0] = run.dir.file("missing.txt");
    EXPECT_EQ(run.grade(), kGradeInputFailed);
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(fileExists(run.paths[k])) << k;

    // The first half shows that no output is created, this half that existing ones are not
    // truncated. An empty input path fails in the same way as a missing file.
    FailureRun existing;
    existing.keepOldOutputs();
    existing.paths[0] = "";
    EXPECT_EQ(existing.grade(), kGradeInputFailed);
    existing.expectOldOutputs(1);
}

TEST(GradeFailures, AnOutputThatCannotBeOpenedLeavesEarlierOnesEmptyAndLaterOnesUntouched) {
    for (int failing = 1; failing < 5; ++failing) {
        SCOPED_TRACE(failing);
        FailureRun run;
        run.keepOldOutputs();
        // The folder does not exist, so the file cannot be created. Outputs are opened in slot
        // order: with 3 failing, 1 and 2 are already truncated and 4 still holds "old 4".
        run.paths[failing] = run.dir.file("no-such-dir/out.txt");
        EXPECT_EQ(run.grade(), kGradeOutputFailed);
        for (int k = 1; k < failing; ++k) EXPECT_EQ(readBytes(run.paths[k]), "") << k;
        run.expectOldOutputs(failing + 1);
        EXPECT_EQ(readBytes(run.paths[0]), kText);
    }
}

TEST(GradeFailures, OnlyTheHtmlPageFailingLeavesThreeEmptyWordFiles) {
    FailureRun run;
    // No old outputs here, so the three word files must have been created by the run itself before
    // the page failed.
    run.paths[4] = run.dir.file("no-such-dir/page.htm");
    EXPECT_EQ(run.grade(), kGradeOutputFailed);
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(fileExists(run.paths[k]));
        EXPECT_EQ(readBytes(run.paths[k]), "");
    }
}

TEST(GradeFailures, AnOutputThatIsTheInputIsRefusedBeforeAnythingIsTouched) {
    for (int clash = 1; clash < 5; ++clash) {
        SCOPED_TRACE(clash);
        FailureRun run;
        run.keepOldOutputs();
        // Unlike an output that fails to open, a clash leaves even the earlier slots with their
        // old text, so it has to be found before the first output is truncated.
        run.paths[clash] = run.paths[0];
        EXPECT_EQ(run.grade(), kGradeOutputFailed);
        EXPECT_EQ(readBytes(run.paths[0]), kText);
        for (int k = 1; k < 5; ++k)
            if (k != clash) {
                // The clashing slot now names the input, which was checked above.
                EXPECT_EQ(readBytes(run.paths[k]), "old " + std::to_string(k)) << k;
            }
    }
}

TEST(GradeFailures, AWordListFileAsAnOutputIsRefusedBeforeAnythingIsTouched) {
    FailureRun run;
    const std::string lists[] = {run.dir.file("Grade_4.txt"), run.dir.file("Grade_6.txt")};
    writeBytes(lists[0], "some\n");
    writeBytes(lists[1], "words\n");
    run.listFiles = WordListFiles({lists[0], lists[1]});
    for (const std::string& list : lists) {
        for (int slot = 1; slot < 5; ++slot) {
            SCOPED_TRACE(list + " as output " + std::to_string(slot));
            run.keepOldOutputs();
            std::string kept = run.paths[slot];
            run.paths[slot] = list;
            EXPECT_EQ(run.grade(), kGradeOutputFailed);
            // Put back before the next round, because keepOldOutputs writes through paths and
            // would otherwise replace the list's own text.
            run.paths[slot] = kept;
            for (int k = 1; k < 5; ++k)
                if (k != slot) {
                    EXPECT_EQ(readBytes(run.paths[k]), "old " + std::to_string(k)) << k;
                }
        }
    }
    // Checked after all eight refused runs, two lists in four slots each.
    EXPECT_EQ(readBytes(lists[0]), "some\n");
    EXPECT_EQ(readBytes(lists[1]), "words\n");

    // The guard is the run's own: a run handed no list files writes the same
    // file as an ordinary output.
    run.listFiles = WordListFiles();
    // The words to grade by are already in memory, so overwriting this file does not affect the
    // run. "Some" comes out in lower case and with CR LF, which tells the new text from the old
    // "some\n".
    run.paths[1] = lists[0];
    EXPECT_EQ(run.grade(), kGradeDone);
    EXPECT_EQ(readBytes(lists[0]), "some\r\n");
}

#ifndef _WIN32
TEST(GradeFailures, AnotherSpellingOrALinkOfTheInputIsRefused) {
    FailureRun run;
    run.keepOldOutputs();
    ASSERT_EQ(symlink(run.paths[0].c_str(), run.dir.file("symlink.txt").c_str()), 0);
    ASSERT_EQ(link(run.paths[0].c_str(), run.dir.file("hardlink.txt").c_str()), 0);
    // None of these equals the input's path as a string. The third climbs out of the folder and
    // comes back in by its name. The hard link is a separate name that no tidying of paths would
    // lead back to the input, so the files themselves must be compared.
    const std::string spellings[] = {
        run.dir.path() + "/./in.txt",
        run.dir.path() + "//in.txt",
        run.dir.path() + "/../" + run.dir.path().substr(run.dir.path().rfind('/') + 1) + "/in.txt",
        run.dir.file("symlink.txt"),
        run.dir.file("hardlink.txt"),
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        std::string kept = run.paths[3];
        run.paths[3] = spelling;
        EXPECT_EQ(run.grade(), kGradeOutputFailed);
        run.paths[3] = kept;
        EXPECT_EQ(readBytes(run.paths[0]), kText);
        // Slot 3 has its own path again by now, so all four old outputs are checked.
        run.expectOldOutputs(1);
    }
}

TEST(GradeFailures, TwoOutputsThatAreOneFileAreRefused) {
    {
        FailureRun existing;  // both exist: refused before anything is touched
        existing.keepOldOutputs();
        ASSERT_EQ(link(existing.paths[1].c_str(), existing.dir.file("again.txt").c_str()), 0);
        existing.paths[4] = existing.dir.file("again.txt");
        EXPECT_EQ(existing.grade(), kGradeOutputFailed);
        EXPECT_EQ(readBytes(existing.paths[1]), "old 1");
        EXPECT_EQ(readBytes(existing.paths[2]), "old 2");
        EXPECT_EQ(readBytes(existing.paths[3]), "old 3");
    }
    {
        FailureRun fresh;  // neither exists: the clash shows once the first is created
        // Another spelling of paths[2]. With neither file there yet, there is nothing to compare
        // until slot 2 has been created.
        fresh.paths[3] = fresh.dir.path() + "/./l6.txt";
        EXPECT_EQ(fresh.grade(), kGradeOutputFailed);
        // Slots 1 and 2 were created before the clash showed and stay empty; the page's turn never
        // came.
        EXPECT_EQ(readBytes(fresh.paths[1]), "");
        EXPECT_EQ(readBytes(fresh.paths[2]), "");
        EXPECT_FALSE(fileExists(fresh.paths[4]));
        EXPECT_EQ(readBytes(fresh.paths[0]), kText);
    }
}

// Both slots name the same device, yet the run goes on, so the check for equal outputs must let
// devices through. The third word file shows that grading went on as usual.
TEST(GradeFailures, ADeviceNamedTwiceIsNoClash) {
    FailureRun run;
    run.paths[1] = "/dev/null";
    run.paths[2] = "/dev/null";
    EXPECT_EQ(run.grade(), kGradeDone);
    EXPECT_EQ(readBytes(run.paths[3]), "more\r\n");
    EXPECT_EQ(readBytes(run.paths[0]), kText);
}

TEST(GradeFailures, AWriteThatFailsIsNotSuccess) {
    for (int full = 1; full < 5; ++full) {
        SCOPED_TRACE(full);
        FailureRun run;
        // This device opens normally and fails each write for lack of space, so the run gets past
        // opening and gives kGradeWriteFailed instead of kGradeOutputFailed. The error appears
        // only if something is written, which is why kText has to feed every output.
        run.paths[full] = "/dev/full";
        EXPECT_EQ(run.grade(), kGradeWriteFailed);
        EXPECT_EQ(readBytes(run.paths[0]), kText);
    }
}

TEST(GradeFailures, AReadErrorOnTheInputIsNotSuccess) {
    FailureRun run;
    run.paths[0] = run.dir.path();  // a directory opens, and every read of it fails
    // The same result as for an input that cannot be opened, so a caller cannot tell the two apart
    // by it.
    EXPECT_EQ(run.grade(), kGradeInputFailed);
}
#endif

}  // namespace
