// What a run leaves in a folder when it ends without cleaning up (kill -9, a
// crash, a lost machine): the next run tells an ended run from a live one by
// the run's mark, never by a process number that may come back, clears what
// the ended one left, and finishes a set that it stopped between two renames,
// so that a set in the folder always comes from one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#endif

#include "os/file_identity.h"
#include "os/file_replacement_platform.h"
#include "tests/test_files.h"
#include "text/file_replacement.h"
#include "text/run_files.h"
#include "text/set_record.h"

namespace {

namespace fs = std::filesystem;

const std::string kEnded = "r00000000000e17ed";
const std::string kLive = "r000000000000117e";

std::string temporaryOf(const std::string& target, const std::string& run, int n,
                        const std::string& machine = replacement::thisMachine()) {
    return target + ".lexorin-temp-" + run + "-" + std::to_string(n) + "-" + machine;
}
std::string markOf(const std::string& run) { return ".lexorin-run-" + run + "-" + replacement::thisMachine(); }
std::string recordOf(const std::string& run, int n) {
    return ".lexorin-set-" + run + "-" + std::to_string(n) + "-" + replacement::thisMachine();
}

TEST(SetRecord, ARecordReadsBackAndOneCutShortIsNone) {
    std::vector<SetEntry> entries = {
        {"a b.htm.lexorin-temp-r1-1-h", "a b.htm", {1, 0xfedcba9876543210ull}},
        {"x\ny:.txt.lexorin-temp-r1-2-h", "x\ny:.txt", {0xffffffffffffffffull, 2}},
    };
    std::string text = setRecordText(entries);
    std::vector<SetEntry> back;
    ASSERT_TRUE(readSetRecord(text, back));
    ASSERT_EQ(back.size(), entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(back[k].temporary, entries[k].temporary);
        EXPECT_EQ(back[k].target, entries[k].target);
        EXPECT_TRUE(back[k].identity == entries[k].identity);
    }
    // Every record cut short, as a run that ended while writing it leaves it.
    for (size_t size = 0; size < text.size(); ++size) EXPECT_FALSE(readSetRecord(text.substr(0, size), back)) << size;
    const char* const broken[] = {
        "lexorin-set 1\n1 2 3:abc 1:a\nend\nend\n",  // more after the end
        "lexorin-set 1\n1 2 9:abc 1:a\nend\n",       // a length past the name
        "lexorin-set 1\n-1 2 3:abc 1:a\nend\n",      // a sign
        "lexorin-set 2\nend\n",                      // another version
    };
    for (const char* text : broken) EXPECT_FALSE(readSetRecord(text, back)) << text;
}

// A run has ended when its mark can be taken: its temporary files go, whatever
// process numbers run now. A run whose mark is held, another machine's files,
// and names that only look alike stay.
TEST(RunFiles, WhatAnEndedRunLeftGoesAndALiveRunsFilesStay) {
    ScratchDir dir;
    intptr_t live;
    ASSERT_TRUE(replacement::takeMark(dir.file(markOf(kLive)), live));
    const std::set<std::string> kept = {
        temporaryOf("a.htm", kLive, 1),
        markOf(kLive),
        temporaryOf("a.htm", kEnded, 2, "othermachine"),
        temporaryOf("a.htm", "rxyz", 3),
        "a.htm",
        ".lexorin-setup.txt",
    };
    const std::set<std::string> stale = {
        temporaryOf("a.htm", kEnded, 1),
        "lexorin-temp-" + kEnded + "-7-" + replacement::thisMachine(),  // a name too long to keep its target's
        markOf(kEnded),                                                   // there, but held by no one
        temporaryOf("b.htm", "r00000000000000b0", 1),                     // no mark at all
    };
    for (const std::set<std::string>* names : {&kept, &stale})
        for (const std::string& name : *names)
            if (name != markOf(kLive)) writeBytes(dir.file(name), "x");
    removeStaleTemporaries(dir.path());
    EXPECT_EQ(namesIn(dir.path()), kept);
    replacement::dropMark(dir.file(markOf(kLive)), live);
    // Once that run has ended too, its files go as well.
    removeStaleTemporaries(dir.path());
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{temporaryOf("a.htm", kEnded, 2, "othermachine"), temporaryOf("a.htm", "rxyz", 3),
                                     "a.htm", ".lexorin-setup.txt"}));
}

// A run's mark is there while it has files in the folder, and only then.
TEST(RunFiles, TheMarkIsHeldWhileTheRunHasFilesThere) {
    ScratchDir dir;
    std::string mark = markOf(runfiles::runToken());
    {
        FileReplacement one, two;
        ASSERT_TRUE(one.prepare(dir.file("a.htm")));
        ASSERT_TRUE(two.prepare(dir.file("b.htm")));
        EXPECT_TRUE(one.marked());
        EXPECT_EQ(namesIn(dir.path()).count(mark), 1u);
        EXPECT_NE(fs::path(one.path()).filename().string().find(runfiles::runToken()), std::string::npos);
        intptr_t handle;
        EXPECT_FALSE(replacement::takeMark(dir.file(mark), handle));  // held: a live run's
        one.discard();
        EXPECT_EQ(namesIn(dir.path()).count(mark), 1u);
        ASSERT_TRUE(two.putInPlace());
    }
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"b.htm"});
}

const char* const kSet[] = {"t.level4.txt", "t.level6.txt", "t.other.txt", "t.htm"};
const size_t kSetSize = sizeof kSet / sizeof kSet[0];

// What a run that ended between two renames of a set leaves: the old set, its
// new files under temporary names, the record written before the first
// rename, and the first `renamed` files in place. `exchanged`: the last of
// them was put in place by exchanging the names, and the old file is still
// under the temporary name.
void leaveStoppedSet(const ScratchDir& dir, size_t renamed, bool exchanged, bool cutShort) {
    std::vector<SetEntry> entries;
    for (size_t k = 0; k < kSetSize; ++k) {
        writeBytes(dir.file(kSet[k]), std::string("old ") + kSet[k]);
        SetEntry entry;
        entry.target = kSet[k];
        entry.temporary = temporaryOf(kSet[k], kEnded, static_cast<int>(k + 1));
        writeBytes(dir.file(entry.temporary), std::string("new ") + kSet[k]);
        ASSERT_TRUE(identifyPath(dir.file(entry.temporary).c_str(), entry.identity));
        entries.push_back(entry);
    }
    std::string record = setRecordText(entries);
    if (cutShort) record.resize(record.size() - 2);
    writeBytes(dir.file(recordOf(kEnded, 1)), record);
    for (size_t k = 0; k < renamed; ++k) {
        std::string from = dir.file(entries[k].temporary), to = dir.file(entries[k].target);
        if (exchanged && k + 1 == renamed) {
            // As the exchange leaves it: the old file under the temporary name.
            std::string aside = dir.file("aside");
            fs::rename(to, aside);
            fs::rename(from, to);
            fs::rename(aside, from);
        } else {
            ASSERT_TRUE(replacement::renameOver(from, to));
        }
    }
    writeBytes(dir.file(markOf(kEnded)), "");
}

std::vector<std::string> setIn(const ScratchDir& dir) {
    std::vector<std::string> set;
    for (const char* name : kSet) set.push_back(fileExists(dir.file(name)) ? readBytes(dir.file(name)) : "<none>");
    return set;
}

std::vector<std::string> wholeSet(const char* age) {
    std::vector<std::string> set;
    for (const char* name : kSet) set.push_back(std::string(age) + " " + name);
    return set;
}

TEST(RunFiles, ASetStoppedBetweenTwoRenamesIsFinishedByTheNextRun) {
    for (bool exchanged : {false, true}) {
        for (size_t renamed = 0; renamed <= kSetSize; ++renamed) {
            if (exchanged && renamed == 0) continue;
            SCOPED_TRACE(std::to_string(renamed) + (exchanged ? " renamed, the last by an exchange" : " renamed"));
            ScratchDir dir;
            leaveStoppedSet(dir, renamed, exchanged, false);
            if (renamed > 0 && renamed < kSetSize) {
                EXPECT_NE(setIn(dir), wholeSet("new"));  // a set of two runs, until it is finished
            }
            removeStaleTemporaries(dir.path());
            EXPECT_EQ(setIn(dir), wholeSet("new"));
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>(std::begin(kSet), std::end(kSet)));
        }
    }
}

// A record cut short: the run ended before its first rename, and the old set
// stays; a record that would rename outside the folder, or files of another
// run, renames nothing.
TEST(RunFiles, ARecordCutShortOrNamingOtherFilesRenamesNothing) {
    {
        ScratchDir dir;
        leaveStoppedSet(dir, 0, false, true);
        removeStaleTemporaries(dir.path());
        EXPECT_EQ(setIn(dir), wholeSet("old"));
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>(std::begin(kSet), std::end(kSet)));
    }
    ScratchDir dir;
    fs::create_directory(dir.file("in"));
    std::string in = dir.file("in");
    writeBytes(dir.file("outside.txt"), "mine");
    writeBytes(in + "/" + temporaryOf("x", kEnded, 1), "planted");
    writeBytes(in + "/x", "old x");
    writeBytes(in + "/" + temporaryOf("y", "r00000000000000ff", 1), "another run's");
    std::vector<SetEntry> entries(2);
    entries[0] = {temporaryOf("x", kEnded, 1), "../outside.txt", {}};
    entries[1] = {temporaryOf("y", "r00000000000000ff", 1), "x", {}};
    for (SetEntry& entry : entries) ASSERT_TRUE(identifyPath((in + "/" + entry.temporary).c_str(), entry.identity));
    for (size_t k = 0; k < entries.size(); ++k) {
        writeBytes(in + "/" + recordOf(kEnded, static_cast<int>(k + 1)), setRecordText({entries[k]}));
    }
    removeStaleTemporaries(in);
    EXPECT_EQ(readBytes(dir.file("outside.txt")), "mine");
    EXPECT_EQ(readBytes(in + "/x"), "old x");
}

// The record and the mark are there only while a set is being renamed: a set
// put in place leaves only its files.
TEST(RunFiles, ASetPutInPlaceLeavesOnlyItsFiles) {
    ScratchDir dir;
    FileReplacement files[kSetSize];
    FileReplacement* set[kSetSize];
    for (size_t k = 0; k < kSetSize; ++k) {
        writeBytes(dir.file(kSet[k]), std::string("old ") + kSet[k]);
        ASSERT_TRUE(files[k].prepare(dir.file(kSet[k])));
        writeBytes(files[k].path(), std::string("new ") + kSet[k]);
        set[k] = &files[k];
    }
    ASSERT_TRUE(putInPlaceTogether(set, kSetSize));
    EXPECT_EQ(setIn(dir), wholeSet("new"));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>(std::begin(kSet), std::end(kSet)));
}

}  // namespace
