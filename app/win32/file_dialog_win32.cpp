// The common file dialogs, given the pieces a file picker prepared.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "app/platform.h"

static_assert(sizeof(void*) != 4 || OPENFILENAME_SIZE_VERSION_400A == 76, "the short record");

bool platformChooseFile(bool open, FileDialogRequest& request) {
    OPENFILENAMEA record;
    ZeroMemory(&record, sizeof record);
    // The record without the members that later versions added: 76 bytes in a
    // 32-bit build, 136 in a 64-bit one. Every version of the dialog accepts
    // it; a fixed 76 would be refused by a 64-bit dialog.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hwndOwner = static_cast<HWND>(request.owner);
    record.hInstance = static_cast<HINSTANCE>(request.instance);
    record.lpstrFilter = request.filter;
    record.lpstrCustomFilter = nullptr;
    record.nFilterIndex = request.filterIndex;
    record.lpstrFile = request.file;
    record.nMaxFile = request.fileSize;
    record.lpstrFileTitle = request.fileTitle;
    record.nMaxFileTitle = request.fileTitleSize;
    record.lpstrInitialDir = request.initialDir;
    record.lpstrTitle = request.title;
    record.Flags = request.flags;
    record.lpstrDefExt = request.defaultExt;
    record.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(request.hook);
    // A browse that ends in another folder makes it the current folder, and a
    // path from the command line may be relative to the folder the program
    // started in. That folder is put back, so that each path box goes on
    // naming the file it shows.
    std::vector<char> folder(GetCurrentDirectoryA(0, nullptr) + 1);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
    BOOL chosen = open ? GetOpenFileNameA(&record) : GetSaveFileNameA(&record);
    if (length > 0 && length < folder.size()) SetCurrentDirectoryA(folder.data());
    if (!chosen) return false;
    request.filterIndex = record.nFilterIndex;
    return true;
}
