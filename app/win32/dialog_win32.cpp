// The main dialog on the Win32 dialog manager: resource 101 run modally, with
// the platform-neutral dialog procedure behind a thin callback.
#include <windows.h>

#include "app/main_dialog.h"
#include "app/platform.h"

// The callback below hands message numbers and command ids on untranslated, so the neutral
// procedure's constants must equal the Win32 ones; a mismatch stops the build here.
static_assert(WM_CLOSE == kMessageClose, "message numbers");
static_assert(WM_INITDIALOG == kMessageInitDialog, "message numbers");
static_assert(WM_COMMAND == kMessageCommand, "message numbers");
static_assert(IDOK == kOkCommand && IDCANCEL == kCloseCommand, "command ids");

namespace {

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return mainDialogProc(dialog, message, wParam, lParam);
}

}  // namespace

int platformRunMainDialog(InstanceHandle instance) {
    // Blocks until the dialog ends and gives the code passed to platformEndDialog, or -1 when the
    // dialog could not be created.
    return static_cast<int>(DialogBoxParamA(static_cast<HINSTANCE>(instance),
                                            MAKEINTRESOURCEA(kMainDialogResource), nullptr,
                                            dialogProcedure, 0));
}

WindowHandle platformDialogItem(WindowHandle dialog, int id) {
    return GetDlgItem(static_cast<HWND>(dialog), id);
}

void platformSetWindowText(WindowHandle window, const char* text) {
    // Sent, not posted: the text is taken before this returns, so the caller may then reuse its
    // buffer.
    SendMessageA(static_cast<HWND>(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void platformEnableWindow(WindowHandle window, bool enabled) {
    EnableWindow(static_cast<HWND>(window), enabled);
}

void platformSetDialogIcon(WindowHandle dialog, InstanceHandle instance, int icon, int pixels,
                           bool large) {
    HANDLE image = LoadImageA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(icon), IMAGE_ICON,
                              pixels, pixels, LR_DEFAULTCOLOR);
    // The flag picks only the icon slot; the size comes from the pixels. A null image, from a
    // failed load, clears that slot.
    DefDlgProcA(static_cast<HWND>(dialog), WM_SETICON, large ? ICON_BIG : ICON_SMALL,
                reinterpret_cast<LPARAM>(image));
}

void platformEndDialog(WindowHandle dialog, int code) { EndDialog(static_cast<HWND>(dialog), code); }
