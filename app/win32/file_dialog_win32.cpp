// The common file dialogs, given the pieces a file picker prepared.
#include <windows.h>
#include <commdlg.h>

#include "app/platform.h"

static_assert(sizeof(void*) != 4 || OPENFILENAME_SIZE_VERSION_400A == 76, "the short record");

bool platformFileDialog(bool open, FileDialogRequest& request) {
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
    BOOL chosen = open ? GetOpenFileNameA(&record) : GetSaveFileNameA(&record);
    if (!chosen) return false;
    request.filterIndex = record.nFilterIndex;
    return true;
}
