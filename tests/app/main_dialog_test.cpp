/*
 * Drives the main dialog's procedure with raw messages and checks the calls it makes and the state
 * it leaves. Paths go into g_paths before the init message, which finds the controls, sets up one
 * picker per slot and shows the paths that are set. After that, a browse command runs the slot's
 * picker, stores a chosen file's full path, shows its name and decides whether OK is enabled,
 * while OK itself grades the files in g_paths. The init message has to come first, since browsing
 * uses the controls and pickers it prepares.
 */
#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file_picker.h"
#include "tests/fake_platform.h"
#include "tests/test_files.h"
#include "text/path_parts.h"

namespace {

const WindowHandle kDialog = reinterpret_cast<WindowHandle>(0x77);
const InstanceHandle kInstance = reinterpret_cast<InstanceHandle>(0x78);

using Calls = std::vector<std::string>;

std::string inFolder(const char* name) {
    return std::string("C:") + kPathSeparator + "d" + kPathSeparator + name;
}

// A command's id is the low word of wParam; some tests add a high word to show that it makes no
// difference.
intptr_t command(uintptr_t wParam) { return mainDialogProc(kDialog, kMessageCommand, wParam, 0); }

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetFakePlatform();
        g_instance = kInstance;
        // Set by hand because these tests skip the start-up that fills it; the message boxes take
        // their title from it.
        g_appTitle = "Lexorin";
    }

    void initialise() {
        ASSERT_EQ(mainDialogProc(kDialog, kMessageInitDialog, 0, 0), 1);
        // Drops what initialisation recorded, so later comparisons of dialogCalls hold only the
        // test's own commands.
        g_fake.dialogCalls.clear();
    }
};

TEST_F(MainDialogTest, InitialisationRunsInItsOrderAndLeavesOkAlone) {
    g_paths[1] = inFolder("level4.txt").c_str();
    g_paths[4] = "page.htm";  // no folder: shown whole
    EXPECT_EQ(mainDialogProc(kDialog, kMessageInitDialog, 0, 0), 1);
    // Controls are looked up in slot order, then the file type names, then texts are set for the
    // two filled slots only; no enable call for control 1 appears.
    EXPECT_EQ(g_fake.dialogCalls,
              (Calls{"icon 102 32 large", "icon 102 16 small", "item 1001", "item 1003",
                     "item 1005", "item 1009", "item 1007", "item 1", "type txt", "type htm",
                     "text 1003 level4.txt", "text 1007 page.htm"}));
    const int boxes[kPathSlots] = {1001, 1003, 1005, 1009, 1007};
    for (int slot = 0; slot < kPathSlots; ++slot)
        EXPECT_EQ(g_pathEdits[slot], fakeControl(boxes[slot]));
    EXPECT_EQ(g_okButton, fakeControl(1));
}

TEST_F(MainDialogTest, InitialisationSetsUpEveryPickerOwnedByTheDialog) {
    g_paths[0] = inFolder("in.txt").c_str();
    initialise();
    for (int slot = 0; slot < kPathSlots; ++slot) {
        SCOPED_TRACE(slot);
        const FilePicker& picker = g_filePickers[slot];
        EXPECT_EQ(picker.owner, kDialog);
        EXPECT_EQ(picker.instance, kInstance);
        EXPECT_EQ(picker.flags, slot == 0 ? 0x21000u : 0x20802u);
        EXPECT_STREQ(picker.defaultExt.text(), slot == 4 ? "htm" : "txt");
    }
    EXPECT_STREQ(g_filePickers[0].filter.text(), "文本文件(*.txt)|*.txt|所有文件|*.*|");
    EXPECT_STREQ(g_filePickers[4].filter.text(), "网页(*.htm; *.html)|*.htm;*.html|所有文件|*.*|");
}

TEST_F(MainDialogTest, CloseEscAndWmCloseEndTheDialogWith2) {
    initialise();
    EXPECT_EQ(mainDialogProc(kDialog, kMessageClose, 0, 0), 0);
    EXPECT_EQ(command(2), 0);
    EXPECT_EQ(command(0x00010002), 0);  // the high word is not looked at
    EXPECT_EQ(g_fake.endCodes, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(g_fake.boxes.empty());
}

TEST_F(MainDialogTest, OtherMessagesAndCommandsDoNothing) {
    initialise();
    for (uintptr_t id : {1001u, 1003u, 1005u, 1007u, 1009u, 1011u, 0u, 0x12340000u})
        EXPECT_EQ(command(id), 0);
    // As a command, 1002 would open a file dialog; under other messages it must not.
    for (unsigned message : {0x0002u, 0x000Fu, 0x0112u, 0x0080u})
        EXPECT_EQ(mainDialogProc(kDialog, message, 1002, 0), 0);
    EXPECT_TRUE(g_fake.dialogCalls.empty());
    EXPECT_TRUE(g_fake.fileDialogs.empty());
    EXPECT_TRUE(g_fake.boxes.empty());
}

TEST_F(MainDialogTest, BrowseButtonsServeTheirSlotsWithCrossedIds) {
    initialise();
    // Each box is one below its button except in the last two rows: button 1008 serves slot 3 with
    // box 1009, and button 1010 serves slot 4 with box 1007.
    struct Case {
        uintptr_t button;
        int slot;
        int box;
        bool open;
    } cases[] = {{1002, 0, 1001, true}, {1004, 1, 1003, false}, {1006, 2, 1005, false},
                 {1008, 3, 1009, false}, {1010, 4, 1007, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        g_fake.fileDialogs.clear();
        std::string chosen = inFolder(("file" + std::to_string(c.slot) + ".txt").c_str());
        g_fake.fileChoices.push_back({true, chosen, 1});
        EXPECT_EQ(command(c.button), 0);
        ASSERT_EQ(g_fake.fileDialogs.size(), 1u);
        EXPECT_EQ(g_fake.fileDialogs[0].open, c.open);
        EXPECT_EQ(g_fake.fileDialogs[0].flags, c.open ? 0x21000u : 0x20802u);
        EXPECT_STREQ(g_paths[c.slot].text(), chosen.c_str());  // the full path
        EXPECT_EQ(g_fake.controlTexts[c.box], "file" + std::to_string(c.slot) + ".txt");
    }
}

TEST_F(MainDialogTest, OkIsEnabledOnlyByABrowseThatLeavesAllSlotsFilled) {
    // Slot 4 is left empty, so OK can only become enabled once button 1010 brings a path.
    for (int slot = 0; slot < 4; ++slot) g_paths[slot] = inFolder("x.txt").c_str();
    initialise();
    EXPECT_EQ(g_fake.controlEnabled.count(1), 0u);  // untouched by initialisation

    command(1010);  // cancelled: still one slot empty
    EXPECT_EQ(g_fake.dialogCalls, (Calls{"enable 1 no"}));
    EXPECT_TRUE(g_paths[4] == "");
    EXPECT_EQ(g_fake.controlTexts.count(1007), 0u);

    g_fake.fileChoices.push_back({true, inFolder("page.htm"), 1});
    command(0x00050000u | 1010);
    EXPECT_TRUE(g_fake.controlEnabled[1]);

    // The picker empties its own file on a cancel, so the slot must be written only after a
    // successful run.
    command(1002);  // a later cancel leaves the slot filled and OK enabled
    EXPECT_TRUE(g_fake.controlEnabled[1]);
    EXPECT_STREQ(g_paths[0].text(), inFolder("x.txt").c_str());
    EXPECT_EQ(g_fake.controlTexts[1001], "x.txt");
}

TEST_F(MainDialogTest, AllSlotsFilledFromTheCommandLineStillNeedABrowse) {
    for (String& path : g_paths) path = inFolder("x.txt").c_str();
    initialise();
    EXPECT_EQ(g_fake.controlEnabled.count(1), 0u);
    // No choice is queued, so this browse is cancelled; OK is enabled all the same because the
    // check looks at the slots, not at the dialog's result.
    command(1004);
    EXPECT_TRUE(g_fake.controlEnabled[1]);
}

TEST_F(MainDialogTest, OkGradesEachTimeAndReportsOwnedByTheDialog) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), "Hello world\n");
    const char* names[kPathSlots] = {"in.txt", "l4.txt", "l6.txt", "other.txt", "page.htm"};
    for (int slot = 0; slot < kPathSlots; ++slot) g_paths[slot] = dir.file(names[slot]).c_str();
    initialise();

    EXPECT_EQ(command(1), 0);
    EXPECT_EQ(command(0x00000001u), 0);
    // The second run finds the first run's outputs in place and still asks no question: two boxes,
    // one per run.
    ASSERT_EQ(g_fake.boxes.size(), 2u);
    for (const RecordedBox& box : g_fake.boxes) {
        EXPECT_EQ(box.text, "任务顺利完成！");
        EXPECT_EQ(box.title, "Lexorin");
        EXPECT_FALSE(box.question);
        EXPECT_EQ(box.owner, kDialog);
    }
    // Neither word is on a list here, so both land in this file, in lower case and one to a line.
    EXPECT_EQ(readBytes(dir.file("other.txt")), "hello\r\nworld\r\n");
    EXPECT_TRUE(g_fake.endCodes.empty());  // the dialog stays open

    g_paths[0] = dir.file("missing.txt").c_str();
    command(1);
    ASSERT_EQ(g_fake.boxes.size(), 3u);
    EXPECT_EQ(g_fake.boxes[2].text, "无法打开输入文件。");
    EXPECT_EQ(g_fake.boxes[2].owner, kDialog);
}

}  // namespace
