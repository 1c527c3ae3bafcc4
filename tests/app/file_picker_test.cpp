/*
 * Checks how a file picker turns its fields into one open or save dialog call and what it keeps
 * afterwards. Tests that run the picker fill a FilePicker, may queue the user's choice in
 * g_fake.fileChoices, call run, and read back the call recorded in g_fake.fileDialogs; with no
 * choice queued, run returns false as for a cancel. The later tests follow the filter text from
 * lookUpFilterNames through setUpFilePicker into the picker. They share g_fake, so the fixture
 * resets it before each test.
 */
#include "app/file_picker.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fake_platform.h"
#include "text/path_parts.h"

namespace {

const WindowHandle kOwner = reinterpret_cast<WindowHandle>(0x51);
const InstanceHandle kInstance = reinterpret_cast<InstanceHandle>(0x52);

// An unset String has a null text(), which std::string must not be built from, so null reads as ""
// here. Tests that care about null rather than empty look at text() directly.
std::string str(const String& value) { return value.text() ? value.text() : ""; }

// A path from its parts, with this platform's separator.
std::string pathOf(std::initializer_list<const char*> parts) {
    std::string path;
    for (const char* part : parts) {
        if (!path.empty()) path += kPathSeparator;
        path += part;
    }
    return path;
}

class FilePickerTest : public ::testing::Test {
protected:
    void SetUp() override { resetFakePlatform(); }
};

TEST_F(FilePickerTest, StartsWithNoNetworkButtonAndEmptyTexts) {
    FilePicker picker(kOwner, kInstance);
    EXPECT_EQ(picker.owner, kOwner);
    EXPECT_EQ(picker.instance, kInstance);
    for (const String* text : {&picker.title, &picker.filter, &picker.file, &picker.initialDir,
                               &picker.defaultExt})
        EXPECT_EQ(text->text(), nullptr);
    EXPECT_EQ(picker.filterIndex, 0u);
    EXPECT_EQ(picker.flags, 0x20000u);
    EXPECT_EQ(picker.hook, nullptr);

    FilePicker unowned;
    EXPECT_EQ(unowned.owner, nullptr);
    EXPECT_EQ(unowned.instance, nullptr);
}

TEST_F(FilePickerTest, RunHandsTheDialogNulSeparatedPairsAndAnEmptyFileBuffer) {
    FilePicker picker(kOwner, kInstance);
    picker.filter = "Text(*.txt)|*.txt|All|*.*|";
    // An old name is set, yet the dialog must still start with an empty file buffer, which
    // fileWasEmpty checks below.
    picker.file = "C:\\old\\name.txt";
    picker.defaultExt = "txt";
    picker.flags = 0x21000;
    picker.filterIndex = 2;
    EXPECT_FALSE(picker.run(true));

    ASSERT_EQ(g_fake.fileDialogs.size(), 1u);
    const RecordedFileDialog& shown = g_fake.fileDialogs[0];
    EXPECT_TRUE(shown.open);
    EXPECT_EQ(shown.owner, kOwner);
    EXPECT_EQ(shown.instance, kInstance);
    // The length is given because the text holds NULs: 11 + 1 + 5 + 1 + 3 + 1 + 3 + 1 is 26, and
    // one more NUL ends the list, making 27. Each bar has become one NUL.
    EXPECT_EQ(shown.filter, std::string("Text(*.txt)\0*.txt\0All\0*.*\0\0", 27));
    EXPECT_EQ(shown.filterIndex, 2u);
    EXPECT_TRUE(shown.fileWasEmpty);
    EXPECT_EQ(shown.fileSize, 1024u);
    EXPECT_EQ(shown.fileTitleSize, 1024u);
    EXPECT_EQ(shown.initialDir, std::nullopt);  // the system's choice
    EXPECT_EQ(shown.title, std::nullopt);       // the system's caption
    EXPECT_EQ(shown.flags, 0x21000u);
    EXPECT_EQ(shown.defaultExt, std::string("txt"));
    EXPECT_FALSE(shown.hasHook);
    // The picker's own filter keeps its bars.
    EXPECT_EQ(str(picker.filter), "Text(*.txt)|*.txt|All|*.*|");
}

TEST_F(FilePickerTest, AnEmptyFilterGivesNoFilter) {
    FilePicker picker;
    picker.run(false);
    ASSERT_EQ(g_fake.fileDialogs.size(), 1u);
    EXPECT_FALSE(g_fake.fileDialogs[0].open);
    EXPECT_EQ(g_fake.fileDialogs[0].filter, std::nullopt);
    EXPECT_EQ(g_fake.fileDialogs[0].defaultExt, std::nullopt);
}

TEST_F(FilePickerTest, ASuccessfulRunRemembersTheFolderAndFilterForTheNext) {
    FilePicker picker;
    picker.filter = "a|*.a|b|*.b|";
    picker.title = "Pick";
    std::string chosen = pathOf({"C:", "texts", "essay.txt"});
    g_fake.fileChoices.push_back({true, chosen, 2});
    ASSERT_TRUE(picker.run(true));
    EXPECT_EQ(str(picker.file), chosen);
    EXPECT_EQ(str(picker.initialDir), pathOf({"C:", "texts"}));
    EXPECT_EQ(picker.filterIndex, 2u);

    // No choice is queued for this second run, so it only shows what the first left: the chosen
    // file's folder and filter 2 are offered again, but the file name is not.
    picker.run(true);
    ASSERT_EQ(g_fake.fileDialogs.size(), 2u);
    EXPECT_EQ(g_fake.fileDialogs[1].initialDir, pathOf({"C:", "texts"}));
    EXPECT_EQ(g_fake.fileDialogs[1].filterIndex, 2u);
    EXPECT_EQ(g_fake.fileDialogs[1].title, std::string("Pick"));
    EXPECT_TRUE(g_fake.fileDialogs[1].fileWasEmpty);
}

TEST_F(FilePickerTest, ACancelKeepsFolderAndFilterAndLeavesTheFileEmpty) {
    FilePicker picker;
    picker.initialDir = "C:";
    picker.filterIndex = 1;
    picker.file = "C:\\kept.txt";
    // The 0 is the filter index of a cancelled choice; the picker must stay at 1, and only its
    // file is emptied.
    g_fake.fileChoices.push_back({false, "", 0});
    EXPECT_FALSE(picker.run(false));
    EXPECT_EQ(str(picker.initialDir), "C:");
    EXPECT_EQ(picker.filterIndex, 1u);
    EXPECT_EQ(str(picker.file), "");
}

TEST_F(FilePickerTest, AFileInTheRootLeavesTheDriveAsFolder) {
    FilePicker picker;
    // With only the drive before the separator, the folder is C: and carries no separator.
    g_fake.fileChoices.push_back({true, pathOf({"C:", "root.txt"}), 1});
    ASSERT_TRUE(picker.run(true));
    EXPECT_EQ(str(picker.initialDir), "C:");
}

TEST_F(FilePickerTest, FilterNamesComeFromTheSystemElseFromTheStringTable) {
    FilterNames fallback = lookUpFilterNames();
    EXPECT_EQ(str(fallback.textFiles), "文本文件");
    EXPECT_EQ(str(fallback.webPages), "网页");
    EXPECT_EQ(str(fallback.allFiles), "所有文件");
    // Both types are asked for even when the system knows neither, and the name for all files is
    // not asked for, so it stays with the string table.
    EXPECT_EQ(g_fake.dialogCalls, (std::vector<std::string>{"type txt", "type htm"}));

    g_fake.fileTypeNames = {{"txt", "Text Document"}, {"htm", "HTML Document"}};
    FilterNames named = lookUpFilterNames();
    EXPECT_EQ(str(named.textFiles), "Text Document");
    EXPECT_EQ(str(named.webPages), "HTML Document");
    EXPECT_EQ(str(named.allFiles), "所有文件");
}

TEST_F(FilePickerTest, EachSlotGetsItsFlagsFilterAndExtension) {
    FilterNames names = lookUpFilterNames();
    struct Case {
        int slot;
        uint32_t flags;
        const char* filter;
        const char* extension;
    } cases[] = {
        {0, 0x21000, "文本文件(*.txt)|*.txt|所有文件|*.*|", "txt"},
        {1, 0x20802, "文本文件(*.txt)|*.txt|所有文件|*.*|", "txt"},
        {2, 0x20802, "文本文件(*.txt)|*.txt|所有文件|*.*|", "txt"},
        {3, 0x20802, "文本文件(*.txt)|*.txt|所有文件|*.*|", "txt"},
        {4, 0x20802, "网页(*.htm; *.html)|*.htm;*.html|所有文件|*.*|", "htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        FilePicker picker;
        // Leftovers from earlier use: set-up must clear the title and the filter index, yet keep
        // the folder so that the next dialog opens where the last one ended.
        picker.title = "old";
        picker.filterIndex = 3;
        picker.initialDir = "C:\\kept";
        setUpFilePicker(picker, c.slot, kOwner, kInstance, names);
        EXPECT_EQ(picker.owner, kOwner);
        EXPECT_EQ(picker.instance, kInstance);
        EXPECT_EQ(picker.flags, c.flags);
        EXPECT_EQ(str(picker.filter), c.filter);
        EXPECT_EQ(str(picker.defaultExt), c.extension);
        EXPECT_EQ(str(picker.title), "");
        EXPECT_EQ(picker.filterIndex, 0u);
        EXPECT_EQ(str(picker.initialDir), "C:\\kept");
    }
}

TEST_F(FilePickerTest, ASystemTypeNameIsJoinedToItsPatternWithoutSpace) {
    // Only txt has a system name, so each name falls back on its own: the text filter uses the
    // system's, the page filter the string table's.
    g_fake.fileTypeNames = {{"txt", "Text Document"}};
    FilterNames names = lookUpFilterNames();
    FilePicker text, html;
    setUpFilePicker(text, 0, kOwner, kInstance, names);
    setUpFilePicker(html, 4, kOwner, kInstance, names);
    EXPECT_EQ(str(text.filter), "Text Document(*.txt)|*.txt|所有文件|*.*|");
    EXPECT_EQ(str(html.filter), "网页(*.htm; *.html)|*.htm;*.html|所有文件|*.*|");
}

}  // namespace
