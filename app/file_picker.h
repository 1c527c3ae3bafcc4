// File pickers: the set-up of one common file dialog per path slot, which
// remembers between uses the directory and the filter of the last file chosen.
#pragma once

#include "app/platform.h"
#include "app/program_objects.h"
#include "text/string.h"

class FilePicker {
public:
    explicit FilePicker(WindowHandle owner = nullptr, InstanceHandle instance = nullptr);
    virtual ~FilePicker();

    // Shows the open (open = true) or save dialog as set up here; true when the
    // user chose a file, whose full path is then `file`. Only a successful run
    // moves `initialDir` and `filterIndex`.
    bool run(bool open);

    WindowHandle owner;
    InstanceHandle instance;
    String title;        // caption; empty: the system's
    String filter;       // each name and each pattern followed by "|"
    String file;         // after a successful run, the chosen full path
    String initialDir;   // empty: the system's choice
    String defaultExt;   // without period
    uint32_t filterIndex;  // 1-based pair to preselect; 0: the first
    uint32_t flags;        // OFN_ flags
    FileDialogHook hook;   // none throughout
};

// OFN_ flags of the pickers.
const uint32_t kNoNetworkButton = 0x20000;
const uint32_t kOpenPickerFlags = 0x21000;  // no network button, the file must exist
const uint32_t kSavePickerFlags = 0x20802;  // no network button, the path must exist, ask to overwrite

// One picker per path slot, in slot order.
extern FilePicker g_filePickers[kPathSlots];

// The names of the pickers' filters: the system's names of the two file types,
// or the string table's when the system has none.
struct FilterNames {
    String textFiles;
    String webPages;
    String allFiles;
};
FilterNames lookUpFilterNames();

// Gives picker `slot` its owner, instance, flags, filter and default extension;
// its initial directory is left as it is.
void setUpFilePicker(FilePicker& picker, int slot, WindowHandle owner, InstanceHandle instance,
                     const FilterNames& names);
