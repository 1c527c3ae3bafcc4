// The seam between the shell and an operating system: plain functions, chosen
// at link time. app/win32/ and app/posix/ each define them; the tests link a
// scripted fake.
#pragma once

#include <cstdint>

#include "text/string.h"
#include "text/string_list.h"

typedef void* WindowHandle;    // none is null
typedef void* InstanceHandle;  // none means the program's own module

// The command line as its tokens, the program's path first: on Windows the
// whole command line split by splitCommandLine (app/command_line.h); where the
// system hands the program an argument vector, its arguments as they are, so
// that every name, one that holds a double quote too, comes through whole.
StringList platformCommandTokens();

// Copies string-table entry `entry` into `buffer`, at most size - 1 bytes and a
// terminator; gives the number of bytes copied, 0 when there is no such entry.
int platformLoadString(InstanceHandle instance, unsigned entry, char* buffer, int size);

// Asks a question that Yes and No answer, in a modal box titled `title` (on a
// console: on the terminal). No is the answer that keeps things as they are,
// so it is the one that Enter gives. False only when the user answered No.
bool platformAskYesNo(WindowHandle owner, const char* question, const char* title);

// Shows an outcome or an error in a modal box with one OK button, titled
// `title` (on a console: one line on standard error).
void platformShowMessage(WindowHandle owner, const char* text, const char* title);

// Shows that something failed or was refused, as platformShowMessage does,
// but with the error icon.
void platformShowFailure(WindowHandle owner, const char* text, const char* title);

// A text the user asked for (the usage text of --help, the version): on
// standard output where the program has one, else in a report box.
void platformShowInformation(const char* text, const char* title);

// Runs the main dialog modally; gives its end code.
int platformRunMainDialog(InstanceHandle instance);

// The full path of the running program's executable file; empty if unknown.
String platformExecutablePath();

// The main dialog's services. Controls are reached through the handles that
// platformDialogItem gives; the dialog logic itself lives in app/main_dialog.*.
WindowHandle platformDialogItem(WindowHandle dialog, int id);
void platformSetWindowText(WindowHandle window, const char* text);
void platformEnableWindow(WindowHandle window, bool enabled);
// Loads icon resource `icon` at pixels x pixels from `instance` and hands it to
// the dialog's default processing as its large or small icon.
void platformSetDialogIcon(WindowHandle dialog, InstanceHandle instance, int icon, int pixels,
                           bool large);
void platformEndDialog(WindowHandle dialog, int code);

// A dialog hook procedure of the common file dialogs; never set by the program.
typedef intptr_t (*FileDialogHook)(WindowHandle, unsigned, uintptr_t, intptr_t);

// The prepared pieces of one common file dialog. Texts that are null are left to
// the system.
struct FileDialogRequest {
    WindowHandle owner;
    InstanceHandle instance;
    const char* filter;     // name and pattern pairs, each NUL-terminated, then one more NUL
    uint32_t filterIndex;   // in: the 1-based pair to preselect (0: the first); out: the pair in use
    char* file;             // the chosen full path is stored here
    uint32_t fileSize;
    char* fileTitle;        // scratch space for the chosen name; not used afterwards
    uint32_t fileTitleSize;
    const char* initialDir;
    const char* title;
    uint32_t flags;         // OFN_ flags
    const char* defaultExt;
    FileDialogHook hook;
};

// Lets the user choose a file to open (open = true) or to save; true when the
// user chose one. A build without such a chooser gives false.
bool platformChooseFile(bool open, FileDialogRequest& request);

// The display name of the file type of `extension` (without period, such as
// "txt"); empty when the system has none.
String fileTypeName(const char* extension);

// A run over many texts.
// Whether standard error is a terminal, on which a progress line can show.
bool platformProgressTerminal();
// Shows the progress line in place of the one shown before; null clears it.
void platformShowProgress(const char* line);
// How many lines a report box can show, a line that wraps counted as the
// lines it takes; 0 when there is no limit (a console scrolls, a dialog box
// does not).
int platformMessageLineLimit();
// How many columns a line of a report box holds before it wraps (a Chinese
// character takes two); 0 when lines do not wrap.
int platformMessageLineWidth();

// Whether a word list that cannot be read names the folders looked in: where
// the program is started from the desktop, whose user never saw the path it
// was started by (Windows).
bool platformNamesListFolders();

// Whether the program runs from the temporary folder into which an archive
// program (Explorer's zip folders, 7-Zip, WinRAR) unpacked it, alone, to run
// it from an archive opened without unpacking it: its word lists are then
// still inside the archive, and a missing one says to unpack it first.
bool platformRunsInsideArchive();

// The drop target (Windows, and the tests' fake).
// Opens a document with the program the system opens its type with, and goes
// on without waiting for it.
void platformOpenDocument(const char* path);
