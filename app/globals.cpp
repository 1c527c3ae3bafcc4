// The program-wide objects, in one place so that they are constructed in this
// order and destroyed in the reverse order: the file pickers first and last.
#include "app/file_picker.h"
#include "app/main_dialog.h"
#include "app/program_objects.h"

FilePicker g_filePickers[kPathSlots];
String g_paths[kPathSlots];
ClassicReports g_classicReports;
String g_appTitle;
SortedStringList g_level4Words;
SortedStringList g_level6Words;
WordListFiles g_wordListFiles;
InstanceHandle g_instance = nullptr;
WindowHandle g_pathEdits[kPathSlots] = {};
WindowHandle g_okButton = nullptr;
