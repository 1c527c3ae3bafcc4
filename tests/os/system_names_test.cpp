// Names that the ANSI code page cannot spell, as the drop target carries
// them (UTF-8): each call of the file system that the grading takes reaches
// the file by its wide name. In the ANSI code page (lexorin.exe) such a name
// cannot be written at all. Windows only (under Wine here).
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grading/grade_text.h"
#include "tests/test_files.h"
#include "os/code_pages.h"
#include "os/file_identity.h"
#include "os/file_system.h"
#include "text/string_list.h"
#include "os/system_names.h"
#include "text/text_file.h"
#include "text/guarded_files.h"

namespace {

class Utf8Names : public ::testing::Test {
protected:
    void SetUp() override { setUtf8Names(true); }
    void TearDown() override { setUtf8Names(false); }
    ScratchDir dir;
};

// ï is in no Chinese code page, 完 is in GBK; a wide name and the UTF-8 one.
const char kName[] = "na\xC3\xAFve \xE5\xAE\x8C.txt";
const wchar_t kWideName[] = L"na\u00EFve \u5B8C.txt";

TEST_F(Utf8Names, TheFileSystemReachesTheFileByItsWideName) {
    // Built by hand: std::filesystem of this runtime does not take UTF-8.
    std::string folder = dir.path() + "\\\xE6\x96\xB0 na\xC3\xAFve/\xE5\xAD\x90";  // 新 naïve/子
    ASSERT_TRUE(makeFolders(folder.c_str()));
    std::string path = folder + "/" + kName;
    TextWriter writer;
    ASSERT_TRUE(writer.open(path.c_str()));
    writer.write("Read zz\n");
    ASSERT_TRUE(writer.close());
    // The file is there under its wide name.
    std::wstring wide = wideName(folder.c_str()) + L"\\" + kWideName;
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);

    uint64_t size = 0;
    EXPECT_TRUE(regularFileSize(path.c_str(), size));
    EXPECT_EQ(size, 9u);
    FileKind kind;
    EXPECT_TRUE(findFileKind(path.c_str(), kind));
    FileIdentity one, other;
    EXPECT_TRUE(identifyPath(path.c_str(), one));
    EXPECT_TRUE(identifyPath((folder + "/../\xE5\xAD\x90/" + kName).c_str(), other));
    EXPECT_TRUE(one == other);
    std::string full = fullPath(path.c_str());
    EXPECT_EQ(full.substr(full.size() - sizeof kName + 1), kName);
    EXPECT_EQ(pathInUtf8(path), path);
    EXPECT_EQ(utf8OfSystemText(kName), kName);

    SortedStringList level4, level6;
    level4.insertSorted("read");
    std::string out = folder + "/" + kName;
    out.insert(out.size() - 4, ".out");
    EXPECT_EQ(gradeText(path.c_str(), (out + "4").c_str(), (out + "6").c_str(), (out + "o").c_str(),
                        (out + "h").c_str(), level4, level6, WordListFiles()),
              kGradeDone);
    TextReader reader;
    ASSERT_TRUE(reader.open((out + "4").c_str()));
    std::string level4Words;
    for (int b = reader.get(); b >= 0; b = reader.get()) level4Words += static_cast<char>(b);
    EXPECT_EQ(level4Words, "read\n");
}

TEST(AnsiNames, CannotSpellANameOutsideTheCodePage) {
    ScratchDir dir;
    std::wstring wide = wideName(dir.path().c_str()) + L"\\" + kWideName;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    std::string ansi = nameOfWide(wide.c_str());
    EXPECT_NE(wideName(ansi.c_str()), wide);  // the ï came back as something else
    uint64_t size;
    EXPECT_FALSE(regularFileSize(ansi.c_str(), size));
    setUtf8Names(true);
    std::string utf8 = nameOfWide(wide.c_str());
    EXPECT_TRUE(regularFileSize(utf8.c_str(), size));
    setUtf8Names(false);
}

// A name as long as MAX_PATH - 12 or longer goes to the file calls as its
// full path with the prefix that lifts MAX_PATH; a shorter one as it is.
TEST(LongNames, TakeThePrefixAsFullPaths) {
    std::string part(60, 'd');
    std::string deep = "C:\\" + part + "\\" + part + "\\" + part + "\\" + part + "e";  // 247 characters
    std::wstring wideDeep = wideName(deep.c_str());
    ASSERT_EQ(wideDeep.size(), 247u);
    EXPECT_EQ(wideFileName(deep.c_str()), wideDeep);
    EXPECT_EQ(wideFileName((deep + "x").c_str()), L"\\\\?\\" + wideDeep + L"x");
    // "/" and ".." as the system reads them, which it does not after the prefix.
    EXPECT_EQ(wideFileName((deep + "/sub/../" + part + ".txt").c_str()),
              L"\\\\?\\" + wideDeep + L"\\" + wideName(part.c_str()) + L".txt");
    EXPECT_EQ(wideFileName(("\\\\server\\share\\" + deep.substr(3)).c_str()),
              L"\\\\?\\UNC\\server\\share\\" + wideDeep.substr(3));
    std::string prefixed = "\\\\?\\" + deep + "\\" + part;
    EXPECT_EQ(wideFileName(prefixed.c_str()), wideName(prefixed.c_str()));
    // A relative one is taken in the current folder.
    std::vector<wchar_t> current(GetCurrentDirectoryW(0, nullptr));
    GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
    std::wstring relative = wideFileName((part + "\\" + part + "\\" + part + "\\" + part + "\\" + part).c_str());
    EXPECT_EQ(relative.substr(0, 4), L"\\\\?\\");
    EXPECT_EQ(relative.substr(4, wcslen(current.data())), current.data());
}

// A folder whose path is far past MAX_PATH, past the 1,040 characters that
// the full path of a name was once held to: the folders are made, a text in
// it is graded into outputs beside it, and each file is found again.
TEST_F(Utf8Names, ATextInAFolderPastMaxPathIsGraded) {
    std::string folder = dir.path();
    for (int k = 0; k < 24; ++k) folder += "\\" + std::to_string(k) + "_\xE5\xBE\x88\xE9\x95\xBF" + std::string(40, 'n');  // 很长
    ASSERT_GT(wideName(folder.c_str()).size(), 1100u);
    ASSERT_TRUE(makeFolders(folder.c_str()));
    std::string path = folder + "\\essay.txt";
    TextWriter writer;
    ASSERT_TRUE(writer.open(path.c_str()));
    writer.write("Read zz\n");
    ASSERT_TRUE(writer.close());
    FileKind kind;
    EXPECT_TRUE(findFileKind(path.c_str(), kind));
    std::string full = fullPath(path.c_str());
    EXPECT_GT(full.size(), folder.size());
    EXPECT_EQ(full.substr(full.size() - 10), "\\essay.txt");
    SortedStringList level4, level6;
    level4.insertSorted("read");
    std::string out = folder + "\\essay";
    EXPECT_EQ(gradeText(path.c_str(), (out + ".4").c_str(), (out + ".6").c_str(), (out + ".o").c_str(),
                        (out + ".htm").c_str(), level4, level6, WordListFiles()),
              kGradeDone);
    TextReader reader;
    ASSERT_TRUE(reader.open((out + ".o").c_str()));
    std::string other;
    for (int b = reader.get(); b >= 0; b = reader.get()) other += static_cast<char>(b);
    EXPECT_EQ(other, "zz\n");
}

}  // namespace

#endif  // _WIN32
