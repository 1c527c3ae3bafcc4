#include "app/main_dialog.h"

#include "app/batch_run.h"
#include "app/file_picker.h"
#include "app/resources/resource_ids.h"
#include "text/path_parts.h"

namespace {

// Path box and browse button of each slot, in slot order.
const int kPathBoxIds[kPathSlots] = {IDC_INPUT_PATH, IDC_LEVEL4_PATH, IDC_LEVEL6_PATH,
                                     IDC_OTHER_PATH, IDC_HTML_PATH};
const int kBrowseButtonIds[kPathSlots] = {IDC_INPUT_BROWSE, IDC_LEVEL4_BROWSE, IDC_LEVEL6_BROWSE,
                                          IDC_OTHER_BROWSE, IDC_HTML_BROWSE};

void showFileNamePart(int slot) {
    String name = fileNamePart(g_paths[slot].text());
    platformSetWindowText(g_pathEdits[slot], name.text() ? name.text() : "");
}

bool allSlotsFilled() {
    for (const String& path : g_paths)
        if (!path.length()) return false;
    return true;
}

void runCommand(WindowHandle dialog, int command) {
    if (command == kOkCommand) {
        runAndReport(g_paths, g_classicReports, dialog);  // the dialog stays open
        return;
    }
    if (command == kCloseCommand) {
        platformEndDialog(dialog, kDialogEndCode);
        return;
    }
    for (int slot = 0; slot < kPathSlots; ++slot)
        if (command == kBrowseButtonIds[slot]) browseForSlot(dialog, slot);
}

}  // namespace

intptr_t mainDialogProc(WindowHandle dialog, unsigned message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case kMessageClose:
        platformEndDialog(dialog, kDialogEndCode);
        return 0;
    case kMessageInitDialog:
        return initMainDialog(dialog);
    case kMessageCommand:
        // The notification code in the high word is not looked at: any command
        // a button sends counts as a click.
        runCommand(dialog, static_cast<int>(wParam & 0xFFFF));
        return 0;
    default:
        return 0;
    }
}

intptr_t initMainDialog(WindowHandle dialog) {
    platformSetDialogIcon(dialog, g_instance, kIconResource, 32, true);
    platformSetDialogIcon(dialog, g_instance, kIconResource, 16, false);
    for (int slot = 0; slot < kPathSlots; ++slot)
        g_pathEdits[slot] = platformDialogItem(dialog, kPathBoxIds[slot]);
    g_okButton = platformDialogItem(dialog, kOkCommand);

    FilterNames names = lookUpFilterNames();
    for (int slot = 0; slot < kPathSlots; ++slot) {
        setUpFilePicker(g_filePickers[slot], slot, dialog, g_instance, names);
        // Has no effect on what the common dialog shows, as each run starts
        // from an empty file name.
        g_filePickers[slot].file = g_paths[slot];
        if (g_paths[slot].length()) showFileNamePart(slot);
    }
    // OK stays disabled as created: only a browse enables it.
    return 1;  // the system puts the focus on the first tab stop
}

void browseForSlot(WindowHandle, int slot) {
    FilePicker& picker = g_filePickers[slot];
    if (picker.run(slot == 0)) {
        g_paths[slot] = picker.file;
        showFileNamePart(slot);
    }
    platformEnableWindow(g_okButton, allSlotsFilled());
}
