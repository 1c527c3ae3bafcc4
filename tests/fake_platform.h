// The scripted platform: a command line set by the test, the built-in string
// table, message boxes recorded and answered as the test says, and a dialog that
// records the path slots it would show.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/shell.h"

// A message shown or a question asked.
struct RecordedBox {
    std::string text;
    std::string title;
    bool question;  // asked with Yes and No; else shown with OK
    WindowHandle owner;
    bool failure = false;  // shown with the error icon
};

// What a file dialog is to answer: a chosen path and the filter pair in use,
// or a cancel.
struct FakeFileChoice {
    bool chosen;
    std::string path;
    uint32_t filterIndex;
};

// The pieces a file dialog was given; a text that was null is absent.
struct RecordedFileDialog {
    bool open;
    WindowHandle owner;
    InstanceHandle instance;
    std::optional<std::string> filter;  // up to and including the closing double NUL
    uint32_t filterIndex;
    bool fileWasEmpty;
    uint32_t fileSize;
    uint32_t fileTitleSize;
    std::optional<std::string> initialDir;
    std::optional<std::string> title;
    uint32_t flags;
    std::optional<std::string> defaultExt;
    bool hasHook;
};

struct FakePlatform {
    std::string commandLine;  // split as the Windows command line is
    std::string executablePath;
    std::deque<bool> answers;  // for questions, in order, true for Yes; Yes when none is left
    std::vector<RecordedBox> boxes;
    std::vector<std::string> shownTexts;  // by platformShowInformation, in order
    int dialogRuns = 0;
    std::vector<std::string> slotsAtDialog;  // g_paths when the dialog opened

    // The dialog's services: every call in order ("icon 102 32 large",
    // "item 1001", "type txt", "text 1001 name.txt", "enable 1 yes", "end 2"),
    // and the state they leave.
    std::vector<std::string> dialogCalls;
    std::map<int, std::string> controlTexts;  // by control id
    std::map<int, bool> controlEnabled;       // by control id; absent: as created
    std::vector<int> endCodes;
    std::map<std::string, std::string> fileTypeNames;  // by extension; absent: none
    std::deque<FakeFileChoice> fileChoices;  // in order; a cancel when none is left
    std::vector<RecordedFileDialog> fileDialogs;

    // A run over many texts.
    bool progressTerminal = false;
    std::vector<std::string> progressLines;  // as shown; "" where the line was cleared
    int messageLineLimit = 0;
    int messageLineWidth = 0;
    bool namesListFolders = false;
    bool runsInsideArchive = false;

    // The drop target.
    std::vector<std::string> openedDocuments;  // in order
};

extern FakePlatform g_fake;

// The handle the fake gives out for control `id`, and back.
WindowHandle fakeControl(int id);
int fakeControlId(WindowHandle control);

// The shell as the start-up hands it down: the program's own string table,
// the title "Lexorin" and the program-wide word lists.
Shell fakeShell();

// Starts a test afresh: the fake's script and the program-wide objects.
void resetFakePlatform();
