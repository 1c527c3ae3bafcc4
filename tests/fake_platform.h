// The scripted platform: a command line set by the test, the built-in string
// table, message boxes recorded and answered as the test says, and a dialog that
// records the path slots it would show.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/platform.h"

struct RecordedBox {
    std::string text;
    std::string title;
    unsigned style;
    WindowHandle owner;
};

struct FakePlatform {
    std::string commandLine;
    std::string executablePath;
    std::deque<int> answers;  // for question boxes, in order; Yes (6) when none is left
    std::vector<RecordedBox> boxes;
    int dialogRuns = 0;
    std::vector<std::string> slotsAtDialog;  // g_paths when the dialog opened
};

extern FakePlatform g_fake;

// Starts a test afresh: the fake's script and the program-wide objects.
void resetFakePlatform();
