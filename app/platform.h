// The seam between the shell and an operating system: plain functions, chosen
// at link time. app/win32/ and app/posix/ each define them; the tests link a
// scripted fake.
#pragma once

#include "text/string.h"

typedef void* WindowHandle;    // none is null
typedef void* InstanceHandle;  // none means the program's own module

// Message-box styles and the answer that matters.
const unsigned kReportStyle = 0x40;    // one OK button, information icon
const unsigned kQuestionStyle = 0x24;  // Yes and No buttons, question icon
const int kAnswerNo = 7;

// The whole command line as one text, the program's path first.
const char* platformCommandLine();

// Copies string-table entry `entry` into `buffer`, at most size - 1 bytes and a
// terminator; gives the number of bytes copied, 0 when there is no such entry.
int platformLoadString(InstanceHandle instance, unsigned entry, char* buffer, int size);

// A modal message box; gives the button that closed it.
int platformMessageBox(WindowHandle owner, const char* text, const char* title, unsigned style);

// Runs the main dialog modally; gives its end code.
int platformRunMainDialog(InstanceHandle instance);

// The full path of the running program's executable file; empty if unknown.
String platformExecutablePath();
