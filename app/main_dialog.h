// The main dialog: one row per path slot (label, read-only path box, browse
// button), OK and Close. Its procedure is platform-neutral; the platform runs
// it in a modal loop and reaches the controls for it.
#pragma once

#include <cstdint>

#include "app/platform.h"
#include "app/program_objects.h"

// The messages the dialog handles, by their Win32 numbers.
const unsigned kMessageClose = 0x0010;       // WM_CLOSE
const unsigned kMessageInitDialog = 0x0110;  // WM_INITDIALOG
const unsigned kMessageCommand = 0x0111;     // WM_COMMAND

const int kOkCommand = 1;     // IDOK: the OK button, or Enter while it is enabled
const int kCloseCommand = 2;  // IDCANCEL: the Close button, or Esc
const int kDialogEndCode = 2;

const int kMainDialogResource = 101;
const int kIconResource = 102;

// Handles of the path boxes in slot order, and of the OK button, taken when the
// dialog is initialised.
extern WindowHandle g_pathEdits[kPathSlots];
extern WindowHandle g_okButton;

intptr_t mainDialogProc(WindowHandle dialog, unsigned message, uintptr_t wParam, intptr_t lParam);
intptr_t initMainDialog(WindowHandle dialog);
// Browses for a file for `slot`; OK is enabled when all five slots are filled.
void browseForSlot(WindowHandle dialog, int slot);
