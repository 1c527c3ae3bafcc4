// The Windows entry point: of its arguments only the instance handle is used;
// the whole command line is fetched by the start-up itself.
#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return runProgram(instance); }
