// The exam ladder the program ships (data/ladder.txt), loaded once for the
// tests that ask it of real words.
#pragma once

#include <gtest/gtest.h>

#include "report/ladder.h"
#include "tests/test_files.h"

inline const Ladder& shippedLadder() {
    static const Ladder ladder = [] {
        Ladder l;
        EXPECT_TRUE(l.load(sourcePath("data/ladder.txt"))) << ladderFaultText(l.fault(), "ladder.txt", l.faultLine());
        return l;
    }();
    return ladder;
}
