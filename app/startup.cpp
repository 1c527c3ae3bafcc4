#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "app/string_table.h"
#include "lexorin_version.h"
#include "report/report_file.h"
#include "report/text_profile.h"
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

namespace {

// The profile report of the one text graded: the text and the total are the same.
CountedOutput profileReport(const char* reportPath, const char* inputPath) {
    CountedOutput report;
    report.path = reportPath;
    ReportFormat format = reportFormatOf(reportPath);
    String name = fileNamePart(inputPath);
    std::string textName = name.text() ? name.text() : "";
    report.write = [format, textName](TextWriter& file, const TextCounts& counts) {
        std::vector<TextProfile> texts{profileOf(textName, counts)};
        return writeReport(file, format, texts, texts.front());
    };
    return report;
}

}  // namespace

GradeResult runAndReport(const String* paths, WindowHandle owner) {
    CountedOutput report;
    if (g_reportPath.length()) report = profileReport(g_reportPath.text(), paths[0].text());
    GradeResult result = gradeText(paths[0].text(), paths[1].text(), paths[2].text(),
                                   paths[3].text(), paths[4].text(), g_level4Words, g_level6Words,
                                   g_reportPath.length() ? &report : nullptr);
    unsigned entry = kDoneText;
    if (result == kGradeInputFailed) entry = kInputFailedText;
    if (result == kGradeOutputFailed) entry = kOutputFailedText;
    if (result == kGradeWriteFailed) entry = kWriteFailedText;
    String text = loadStringResource(entry, g_instance);
    platformMessageBox(owner, text.text(), g_appTitle.text(), kReportStyle);
    return result;
}

namespace {

// The word lists lie beside the program: in the directory of token 0, or, when
// token 0 names no directory (the program was started by its bare name), in the
// directory of the executable file itself.
String programDirectory(const StringList& tokens) {
    const char* program = tokens.count ? tokens.at(0)->text() : nullptr;
    if (program && std::strchr(program, kPathSeparator)) return directoryPart(program);
    return directoryPart(platformExecutablePath().text());
}

bool loadListBeside(SortedStringList& list, const String& directory, const char* name) {
    String path = directory;
    path += kPathSeparator;
    path += name;
    return loadWordList(list, path.text());
}

// Stores the five path tokens from `first` on in the path slots and checks
// each, then the report's path as one more output; gives whether all that were
// given passed. A refused input stops the rest from being stored or tested.
bool takePathTokens(const StringList& tokens, uint32_t first, const std::string& report) {
    if (tokens.count < first + 1) return false;
    g_paths[0] = *tokens.at(first);
    if (!checkPathArgument(g_paths[0].text(), true, nullptr)) {
        g_paths[0] = "";
        return false;
    }
    bool usable = true;
    for (uint32_t i = first + 1; i < first + kPathSlots && i < tokens.count; ++i) {
        String& slot = g_paths[i - first];
        slot = *tokens.at(i);
        if (!checkPathArgument(slot.text(), false, nullptr)) {
            slot = "";
            usable = false;
        }
    }
    if (!report.empty()) {
        g_reportPath = report.c_str();
        if (!checkPathArgument(g_reportPath.text(), false, nullptr)) {
            g_reportPath = "";
            usable = false;
        }
    }
    return usable;
}

// An option that cannot be read: its account and the usage text, in one box.
int refuseOptions(const std::string& error) {
    String usage = loadStringResource(kUsageText, g_instance);
    std::string text = error + "\n" + (usage.text() ? usage.text() : "");
    platformMessageBox(nullptr, text.c_str(), g_appTitle.text(), kReportStyle);
    return 2;
}

}  // namespace

int runProgram(InstanceHandle instance) {
    g_instance = instance;
    g_appTitle = loadStringResource(kTitleText, g_instance);

    bool batch;
    String directory;
    {
        StringList tokens = splitCommandLine(platformCommandLine());
        Options options;
        std::string error;
        if (!parseOptions(tokens, options, error)) return refuseOptions(error);
        if (options.help) {
            String usage = loadStringResource(kUsageText, g_instance);
            platformShowInformation(usage.text(), g_appTitle.text());
            return 0;
        }
        if (options.version) {
            platformShowInformation(LEXORIN_NAME " " LEXORIN_VERSION, g_appTitle.text());
            return 0;
        }
        // Tokens after the fifth path are not used.
        batch = takePathTokens(tokens, options.firstPath, options.report) &&
                tokens.count >= options.firstPath + kPathSlots;
        directory = programDirectory(tokens);
    }

    if (!loadListBeside(g_level4Words, directory, "Grade_4.txt") ||
        !loadListBeside(g_level6Words, directory, "Grade_6.txt")) {
        String text = loadStringResource(kWordListsMissingText, g_instance);
        platformMessageBox(nullptr, text.text(), g_appTitle.text(), kReportStyle);
        return 1;
    }

    if (batch) return runAndReport(g_paths, nullptr);
    return platformRunMainDialog(g_instance);
}
