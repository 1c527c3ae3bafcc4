// The drop target's entry point. Explorer starts it with the dropped files as
// its arguments; they are read from the wide command line, so that any
// number of them (up to the system's 32,767 characters, not cmd's 8,191) and
// any name reach the program unchanged, and are carried on as UTF-8.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/drop_target.h"
#include "os/system_names.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    setUtf8Names(true);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    for (int i = 1; arguments && i < count; ++i) texts.push_back(nameOfWide(arguments[i]));
    LocalFree(arguments);
    return exitStatus(runDropTarget(instance, texts));
}
