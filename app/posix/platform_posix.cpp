// The POSIX side of the seam: messages on the terminal, texts built in.
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/platform.h"
#include "app/posix/posix_arguments.h"
#include "app/string_table.h"

namespace {

std::string g_commandLine;

}  // namespace

// Each argument is wrapped in double quotes, so that splitting the line gives
// back exactly the argument vector, "/" and spaces included. An argument that
// itself holds a double quote cannot be passed through: split, it would become
// other paths, which the program would then create and write. It is passed as
// an empty token instead, which no path check accepts.
void setPosixArguments(int argc, char** argv) {
    g_commandLine.clear();
    for (int i = 0; i < argc; ++i) {
        if (i) g_commandLine += ' ';
        g_commandLine += '"';
        if (!std::strchr(argv[i], '"')) g_commandLine += argv[i];
        g_commandLine += '"';
    }
}

const char* platformCommandLine() { return g_commandLine.c_str(); }

int platformLoadString(InstanceHandle, unsigned entry, char* buffer, int size) {
    return copyBuiltInString(entry, buffer, size);
}

namespace {

// Asks on the terminal and reads one line: "n" or "no" in any case is No. With
// no terminal there is nobody to say No, and the answer is Yes.
int askOnTerminal(const char* text) {
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return 6;  // IDYES
    std::fprintf(tty, "%s ", text ? text : "");
    std::fflush(tty);
    char line[64];
    int answer = 6;
    if (std::fgets(line, sizeof line, tty)) {
        size_t n = std::strcspn(line, "\r\n");
        line[n] = '\0';
        for (size_t i = 0; i < n; ++i)
            if (line[i] >= 'A' && line[i] <= 'Z') line[i] = static_cast<char>(line[i] + 32);
        if (std::strcmp(line, "n") == 0 || std::strcmp(line, "no") == 0) answer = kAnswerNo;
    }
    std::fclose(tty);
    return answer;
}

}  // namespace

int platformMessageBox(WindowHandle, const char* text, const char*, unsigned style) {
    if (style == kQuestionStyle) return askOnTerminal(text);
    std::fprintf(stderr, "%s\n", text ? text : "");
    return 1;  // IDOK
}

// This build has no dialog: where it would open, the usage text is shown and
// the program ends with the dialog's end code.
int platformRunMainDialog(InstanceHandle) {
    const char* usage = builtInString(kUsageText);
    std::fprintf(stderr, "%s\n", usage ? usage : "");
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
bool platformFileDialog(bool, FileDialogRequest&) { return false; }
String fileTypeName(const char*) { return String(); }

unsigned platformProcessorCount() {
#ifdef __linux__
    // The processors this process may use, which a container or taskset can
    // make fewer than the machine has.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    unsigned count = std::thread::hardware_concurrency();
    return count ? count : 1;
}

bool platformProgressTerminal() { return isatty(STDERR_FILENO) == 1; }

void platformShowProgress(const char* line) {
    // Back to the start of the line, the new text, and the rest of the old
    // line erased.
    std::fprintf(stderr, "\r%s\033[K", line ? line : "");
    std::fflush(stderr);
}

int platformMessageLineLimit() { return 0; }
