#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "app/string_table.h"
#include "text/path_parts.h"
#include "text/word_list.h"

String loadStringResource(unsigned entry, InstanceHandle instance) {
    String buffer;
    buffer.reserve(256);
    platformLoadString(instance, entry, buffer.text(), 257);
    return String(buffer.text());
}

bool checkPathArgument(const char* path, bool mustExist, WindowHandle owner) {
    // An empty path (an empty String holds no buffer) names no file; the C
    // library must not be handed a null name.
    if (!path || !*path) return false;
    if (std::FILE* existing = std::fopen(path, "r")) {
        std::fclose(existing);
        if (mustExist) return true;
        String question = loadStringResource(kOverwriteQuestion, g_instance);
        String name = fileNamePart(path);
        char text[1024];
        // A long file name is cut short rather than run past the buffer.
        std::snprintf(text, sizeof text, question.text() ? question.text() : "",
                      name.text() ? name.text() : "");
        if (platformMessageBox(owner, text, g_appTitle.text(), kQuestionStyle) == kAnswerNo)
            return false;
    } else if (mustExist) {
        return false;
    }
    std::FILE* output = std::fopen(path, "a");
    if (!output) return false;
    std::fclose(output);
    return true;
}

GradeResult runAndReport(const String* paths, WindowHandle owner) {
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(),
                                   paths[3].text(), paths[4].text(), g_level4Words, g_level6Words);
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformMessageBox(owner, text.text(), g_appTitle.text(), kReportStyle);
    return result;
}

namespace {

bool loadListBeside(SortedStringList& list, const String& directory, const char* name) {
    String path = directory;
    path += kPathSeparator;
    path += name;
    return loadWordList(list, path.text());
}

// Both lists from one directory, or neither: a failed attempt leaves them empty.
bool loadListsFrom(const String& directory) {
    if (loadListBeside(g_level4Words, directory, "Grade_4.txt") &&
        loadListBeside(g_level6Words, directory, "Grade_6.txt"))
        return true;
    g_level4Words.removeAll();
    g_level6Words.removeAll();
    return false;
}

// The word lists lie beside the program. The first place is the directory of
// token 0, the path the program was started by; when the lists are not there
// (the program was started through a link to it, as an installed one is), or
// token 0 names no directory (it was started by its bare name), they are
// looked for in the directory of the executable file itself.
bool loadWordLists(const StringList& tokens) {
    const char* program = tokens.count ? tokens.at(0)->text() : nullptr;
    bool named = program && std::strchr(program, kPathSeparator);
    if (named && loadListsFrom(directoryPart(program))) return true;
    String executable = platformExecutablePath();
    // Where the executable file is unknown there is no second place to look.
    if (named && !executable.text()) return false;
    return loadListsFrom(directoryPart(executable.text()));
}

// Stores tokens 1 to 5 in the path slots and checks each; gives whether all that
// were given passed. A refused input stops the rest from being stored or tested.
bool takePathTokens(const StringList& tokens) {
    if (tokens.count < 2) return false;
    g_paths[0] = *tokens.at(1);
    if (!checkPathArgument(g_paths[0].text(), true, nullptr)) {
        g_paths[0] = "";
        return false;
    }
    bool usable = true;
    for (uint32_t i = 2; i <= kPathSlots && i < tokens.count; ++i) {
        String& slot = g_paths[i - 1];
        slot = *tokens.at(i);
        if (!checkPathArgument(slot.text(), false, nullptr)) {
            slot = "";
            usable = false;
        }
    }
    return usable;
}

}  // namespace

int runProgram(InstanceHandle instance) {
    g_instance = instance;
    g_appTitle = loadStringResource(kTitleText, g_instance);

    bool batch;
    bool listsLoaded;
    {
        StringList tokens = splitCommandLine(platformCommandLine());
        // Tokens after the fifth path are not used.
        batch = takePathTokens(tokens) && tokens.count >= 1 + kPathSlots;
        listsLoaded = loadWordLists(tokens);
    }

    if (!listsLoaded) {
        String text = loadStringResource(kWordListsMissingText, g_instance);
        platformMessageBox(nullptr, text.text(), g_appTitle.text(), kReportStyle);
        return 1;
    }

    if (batch) return runAndReport(g_paths, nullptr);
    return platformRunMainDialog(g_instance);
}
