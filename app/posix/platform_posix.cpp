// The POSIX side of the seam: messages on the terminal, texts built in.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/posix/posix_arguments.h"
#include "app/string_table.h"

namespace {

std::vector<std::string> g_arguments;

}  // namespace

// The arguments are the tokens: there is no command line here to split, and a
// name with a space, a "/" or a double quote is one argument as it is.
void setPosixArguments(int argc, char** argv) {
    g_arguments.assign(argv, argv + argc);
}

StringList platformCommandTokens() {
    StringList tokens;
    for (const std::string& argument : g_arguments) tokens.append(argument.c_str());
    return tokens;
}

int platformLoadString(InstanceHandle, unsigned entry, char* buffer, int size) {
    return copyBuiltInString(entry, buffer, size);
}

namespace {

// Whether a line typed at the question is an explicit yes: "y", "yes" or "是",
// in any case, with blanks around it.
bool isYes(std::string line) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return false;
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return line == "y" || line == "yes" || line == "是";
}

// Asks on the terminal and reads one line. Only an explicit yes overwrites:
// another word, an empty line, the end of input (Ctrl-D), a read error or a
// terminal that hangs up while the question waits all keep the file. With no
// terminal at all (a script, a cron job) nobody can answer, and the run goes on.
bool askOnTerminal(const char* text) {
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return true;
    std::fprintf(tty, "%s [y/N] ", text ? text : "");
    std::fflush(tty);
    // The whole line is taken, however long, so that no rest of it is left
    // to answer a later question.
    std::string line;
    for (int c = std::getc(tty); c != EOF && c != '\n'; c = std::getc(tty))
        if (line.size() < 64) line += static_cast<char>(c);
    bool yes = !std::ferror(tty) && isYes(line);
    std::fclose(tty);
    return yes;
}

}  // namespace

bool platformAskYesNo(WindowHandle, const char* question, const char*) { return askOnTerminal(question); }

void platformShowMessage(WindowHandle, const char* text, const char*) {
    std::fprintf(stderr, "%s\n", text ? text : "");
}

// A terminal has no icons: a failure is a line on standard error as well.
void platformShowFailure(WindowHandle owner, const char* text, const char* title) {
    platformShowMessage(owner, text, title);
}

void platformShowInformation(const char* text, const char*) {
    std::printf("%s\n", text ? text : "");
    std::fflush(stdout);
}

// This build has no dialog: where it would open, the usage text is shown and
// the program ends with the dialog's end code.
int platformRunMainDialog(InstanceHandle) {
    std::string usage = std::string(builtInString(kUsageText)) + "\n" + builtInString(kManyTextsUsageText);
    std::fprintf(stderr, "%s\n", usage.c_str());
    return 2;
}

String platformExecutablePath() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return String();
    path[n] = '\0';
    return String(path);
}

// There is no dialog here, so nothing asks for its controls.
WindowHandle platformDialogItem(WindowHandle, int) { return nullptr; }
void platformSetWindowText(WindowHandle, const char*) {}
void platformEnableWindow(WindowHandle, bool) {}
void platformSetDialogIcon(WindowHandle, InstanceHandle, int, int, bool) {}
void platformEndDialog(WindowHandle, int) {}

// No file chooser and no source of file-type names: the pickers fall back to
// the string table's names.
bool platformChooseFile(bool, FileDialogRequest&) { return false; }
String fileTypeName(const char*) { return String(); }

bool platformProgressTerminal() { return isatty(STDERR_FILENO) == 1; }

void platformShowProgress(const char* line) {
    // Back to the start of the line, the new text, and the rest of the old
    // line erased.
    std::fprintf(stderr, "\r%s\033[K", line ? line : "");
    std::fflush(stderr);
}

int platformMessageLineLimit() { return 0; }
int platformMessageLineWidth() { return 0; }

// The user typed the path the program was started by.
bool platformNamesListFolders() { return false; }

// The program is built here or installed from a package, never run from inside an archive.
bool platformRunsInsideArchive() { return false; }
