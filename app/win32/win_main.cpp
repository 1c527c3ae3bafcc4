// The Windows entry point: of its arguments only the instance handle is used;
// the whole command line is fetched by the start-up itself.
#include <windows.h>
#include <commctrl.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The manifest asks for the common controls of version 6; registering
    // their standard classes first makes the dialog's controls come from them.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return runProgram(instance);
}
