/*
 * Runs the common file dialog from a picker's settings and keeps the folder and filter it ended
 * with for the next run. The filter names are looked up first; setUpFilePicker combines them into
 * one filter per slot, and run turns that filter into the form the dialog reads.
 */
#include "app/file_picker.h"

#include "app/string_table.h"
#include "text/path_parts.h"

FilePicker::FilePicker(WindowHandle owner, InstanceHandle instance)
    : owner(owner), instance(instance), filterIndex(0), flags(kNoNetworkButton), hook(nullptr) {}

FilePicker::~FilePicker() {}

namespace {

const uint32_t kFileBufferSize = 1024;

// An unset string goes into the request as null, which leaves the choice to the system.
const char* textOrNull(const String& value) { return value.length() ? value.text() : nullptr; }

}  // namespace

bool FilePicker::run(bool open) {
    // The common dialog takes its filter as NUL-separated pairs ending in two
    // NULs; since the filter ends in "|", the copy's terminator is the second.
    String filterPairs = filter;
    uint32_t filterLength = filterPairs.length();
    for (uint32_t i = 0; i < filterLength; ++i)
        if (filterPairs.text()[i] == '|') filterPairs.text()[i] = '\0';

    // The dialog writes the chosen path into this buffer, so it must hold the size given in the
    // request.
    file.reserve(kFileBufferSize);
    String fileTitle;
    fileTitle.reserve(kFileBufferSize);

    FileDialogRequest request = {};
    request.owner = owner;
    request.instance = instance;
    request.filter = filterLength ? filterPairs.text() : nullptr;
    request.filterIndex = filterIndex;
    request.file = file.text();
    request.fileSize = kFileBufferSize;
    request.fileTitle = fileTitle.text();
    request.fileTitleSize = kFileBufferSize;
    request.initialDir = textOrNull(initialDir);
    request.title = textOrNull(title);
    request.flags = flags;
    request.defaultExt = textOrNull(defaultExt);
    request.hook = hook;
    if (!platformChooseFile(open, request)) return false;

    initialDir = directoryPart(file.text());
    filterIndex = request.filterIndex;
    return true;
}

FilterNames lookUpFilterNames() {
    FilterNames names;
    names.textFiles = fileTypeName("txt");
    if (!names.textFiles.length()) names.textFiles = loadStringResource(kTextFilesName, nullptr);
    names.webPages = fileTypeName("htm");
    if (!names.webPages.length()) names.webPages = loadStringResource(kWebPagesName, nullptr);
    names.allFiles = loadStringResource(kAllFilesName, nullptr);
    return names;
}

void setUpFilePicker(FilePicker& picker, int slot, WindowHandle owner, InstanceHandle instance,
                     const FilterNames& names) {
    picker.title = "";
    picker.owner = owner;
    picker.instance = instance;
    bool html = slot == 4;
    // Slot 0 is the input, which must exist; the other slots are saved to, with a question before
    // overwriting.
    picker.flags = slot == 0 ? kOpenPickerFlags : kSavePickerFlags;
    // With the names "Web" and "All", slot 4 gets "Web(*.htm; *.html)|*.htm;*.html|All|*.*|": two
    // pairs, closed by the "|" that run needs.
    picker.filter = (html ? names.webPages : names.textFiles) +
                    (html ? "(*.htm; *.html)|*.htm;*.html|" : "(*.txt)|*.txt|");
    picker.filter += names.allFiles.text();
    picker.filter += "|*.*|";
    picker.defaultExt = html ? "htm" : "txt";
    // Forgets the filter kept from an earlier run, so the slot's own type is preselected.
    picker.filterIndex = 0;
}
