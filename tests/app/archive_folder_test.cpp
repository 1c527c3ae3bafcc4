// The temporary folders that archive programs unpack a program into to run it.
#include "app/archive_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveFolder, TellsTheFoldersOfArchiveProgramsBelowTheTemporaryFolder) {
    const std::string temp = "C:\\Users\\王老师\\AppData\\Local\\Temp";
    struct Case {
        std::string folder;
        std::string temporary;
        bool archive;
    } cases[] = {
        // Explorer: Temp1_NAME.zip, and the folder the zip holds below it.
        {temp + "\\Temp1_lexorin-1.0-win64.zip\\lexorin-1.0-win64", temp, true},
        {temp + "\\Temp1_lexorin-1.0-win64.zip", temp + "\\", true},
        {temp + "\\Temp12_我的 词汇_v2.zip\\a\\b", temp, true},
        {"c:\\users\\王老师\\appdata\\local\\temp\\TEMP3_X.ZIP\\x", temp, true},
        {temp + "/Temp1_x.zip/x", temp, true},
        // 7-Zip's file manager and WinRAR.
        {temp + "\\7zO8E2A4B13", temp, true},
        {temp + "\\Rar$EXa5464.29180\\lexorin-1.0-win64", temp, true},
        // Not an archive program's folder.
        {temp + "\\lexorin-1.0-win64", temp, false},
        {temp, temp, false},
        {temp + "\\Temp_x.zip", temp, false},
        {temp + "\\TempA_x.zip", temp, false},
        {temp + "\\Temp1_.zip", temp, false},
        {temp + "\\Temp1_x.zip.txt", temp, false},
        {temp + "\\7zO", temp, false},
        {temp + "\\7zOnot-hex", temp, false},
        {temp + "\\Rar$EX", temp, false},
        {temp + "\\other\\Temp1_x.zip", temp, false},
        // Below some other folder than the temporary one.
        {"D:\\下载\\Temp1_lexorin-1.0-win64.zip\\lexorin-1.0-win64", temp, false},
        {temp + "2\\Temp1_x.zip", temp, false},
        {temp + "\\Temp1_x.zip", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isArchiveTemporaryFolder(c.folder, c.temporary), c.archive) << c.folder << " below " << c.temporary;
}

}  // namespace
