#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/fill_in.h"
#include "app/known_words_text.h"
#include "app/many_texts.h"
#include "app/merge_command.h"
#include "app/message_text.h"
#include "app/options.h"
#include "app/program_objects.h"
#include "app/shell.h"
#include "app/string_table.h"
#include "app/word_lists.h"
#include "lexorin_version.h"
#include "os/file_system.h"
#include "text/missing_folder.h"
#include "text/path_parts.h"
#include "text/text_file.h"

namespace {

// The overwrite question for `path`; true unless it is answered No.
bool mayOverwrite(const char* path, WindowHandle owner) {
    String question = loadStringResource(kOverwriteQuestion, g_instance);
    String name = fileNamePart(path);
    std::string text = fillIn(question.text(), {name.text() ? name.text() : ""});
    return platformAskYesNo(owner, text.c_str(), g_appTitle.text());
}

// How a path from the command line fared at its check: declined is No at the
// overwrite question, which the user gave and needs no word; a refused path
// is named, with why.
enum class PathCheck { kUsable, kDeclined, kRefused };

PathCheck checkPath(const char* path, bool mustExist, WindowHandle owner) {
    // An empty path (an empty String holds no buffer) names no file; the C
    // library must not be handed a null name.
    if (!path || !*path) return PathCheck::kRefused;
    // Whether the file is there is asked of the file system: an output that
    // may be written but not read exists all the same.
    FileKind kind;
    bool exists = findFileKind(path, kind);
    if (mustExist) {
        // A named pipe is not opened to try it: its writer's data would go
        // with that first reader, and the grading pass would wait for ever.
        if (exists && kind == kNamedPipe) return PathCheck::kUsable;
        // By the name's wide form, as every file is opened: a path past
        // MAX_PATH opens too.
        std::FILE* input = openFile(path, "r");
        if (!input) return PathCheck::kRefused;
        std::fclose(input);
        return PathCheck::kUsable;
    }
    if (exists) {
        // A directory is refused as an output in any case; asking whether to
        // overwrite it would make no sense.
        if (kind == kDirectory) return PathCheck::kRefused;
        // Nor is a named pipe opened to try it: writing into it overwrites
        // nothing, and the try would hand its reader an end of file before
        // the real output came.
        if (kind == kNamedPipe) return PathCheck::kUsable;
        if (!mayOverwrite(path, owner)) return PathCheck::kDeclined;
    }
    std::FILE* output = openFile(path, "a");
    if (!output) return PathCheck::kRefused;
    std::fclose(output);
    return PathCheck::kUsable;
}

// The line that names a path refused at its check and says why: for an output
// that is a folder, or whose folder is not there, that.
void addRefusal(const Shell& shell, std::string& lines, const char* path, bool input) {
    std::string name = path ? path : "";
    FileKind kind;
    std::string missing = input ? std::string() : missingFolderOf(name);
    std::string line;
    if (!input && !name.empty() && findFileKind(name.c_str(), kind) && kind == kDirectory)
        line = refusalText(shell, TargetRefusal::kFolder, name);
    else if (!missing.empty())
        line = tableText(shell, kNoSuchFolderText, {missing, name});
    else
        line = tableText(shell, kFailedTextLine,
                         {shownName(shell, name), tableText(shell, input ? kInputFailedText : kOutputFailedText)});
    lines += (lines.empty() ? "" : "\n") + line;
}

}  // namespace

bool checkPathArgument(const char* path, bool mustExist, WindowHandle owner) {
    return checkPath(path, mustExist, owner) == PathCheck::kUsable;
}

namespace {

// The word lists lie beside the program. The first place is the directory of
// token 0, the path the program was started by; when the lists are not there
// (the program was started through a link to it, as an installed one is), or
// token 0 names no directory (it was started by its bare name), they are
// looked for in the directory of the executable file itself. The directories
// tried are added to `tried`. The lists go into the program-wide ones.
// Where the lists were found: the exam ladder lies beside them.
String g_listsFolder;

bool loadWordLists(const StringList& tokens, std::vector<std::string>& tried) {
    const char* program = tokens.count ? tokens.at(0)->text() : nullptr;
    bool named = program && std::strchr(program, kPathSeparator);
    String first = directoryPart(program);
    if (named) {
        tried.push_back(first.text() ? first.text() : "");
        if (loadWordListsFrom(first, g_level4Words, g_level6Words, g_wordListFiles)) {
            g_listsFolder = first;
            return true;
        }
    }
    String executable = platformExecutablePath();
    // Where the executable file is unknown there is no second place to look.
    if (named && !executable.text()) return false;
    String second = directoryPart(executable.text());
    if (!named || !(second == first.text())) tried.push_back(second.text() ? second.text() : "");
    if (!loadWordListsFrom(second, g_level4Words, g_level6Words, g_wordListFiles)) return false;
    g_listsFolder = second;
    return true;
}

// The exam ladder, beside the lists, for a run that writes a report, a
// words file or a merge of reports (the classic run never reads it): its profiles then count the
// rungs for the reader asked for. A ladder missing or refused is named, and
// nothing is graded: a report without the reader's figures would say less
// than was asked. `reader` is then the ladder and the reader asked for;
// else it stays null.
bool readsLadder(const Options& options) {
    return !options.report.empty() || !options.words.empty() || !options.merge.empty();
}

// The class's own known words (--known), for the runs that read the ladder
// (the classic run never reads them), kept for the run's whole life as the
// ladder is. Read before any path is checked, so that a file refused leaves
// nothing made; null where none was given.
bool loadKnownWords(const Shell& shell, const Options& options, KnownWords*& known) {
    known = nullptr;
    if (options.known.empty() || !readsLadder(options)) return true;
    static KnownWords given;
    if (!given.load(options.known)) {
        showFailure(shell, tableText(shell, knownWordsFaultEntry(given.fault()),
                                     {options.known, std::to_string(given.faultLine())}));
        return false;
    }
    known = &given;
    return true;
}

bool loadReportLadder(const Shell& shell, const Options& options, KnownWords* known, const ReportReader*& reader) {
    if (!readsLadder(options)) return true;
    static Ladder ladder;
    static ReportReader asked;
    std::string path;
    if (!loadLadderFrom(g_listsFolder, ladder, path)) {
        showFailure(shell, ladderFaultText(ladder.fault(), path, ladder.faultLine()));
        return false;
    }
    if (known) known->addHeadwords(ladder);
    asked = {&ladder, options.reader, known, !options.noFamilies};
    reader = &asked;
    return true;
}

// A word list that cannot be read. Where the program is started from the
// desktop, the message names the folders looked in; where it runs inside an
// archive opened without unpacking it, the lists are still in the archive,
// and the message says to unpack it first.
std::string listsMissingText(const Shell& shell, const std::vector<std::string>& tried) {
    std::string text = tableText(shell, kWordListsMissingText);
    if (platformNamesListFolders()) {
        std::string folders;
        for (const std::string& folder : tried) folders += (folders.empty() ? "" : "\n") + folder;
        text += "\n" + tableText(shell, kListsLookedInText, {folders});
    }
    if (platformRunsInsideArchive()) text += "\n" + tableText(shell, kUnpackFirstText);
    return text;
}

// The report (or the words file) is checked as an output but not created: it
// is written whole in the end, and until then an earlier one stays as it was.
PathCheck checkReportPath(const char* path) {
    FileKind kind;
    if (!findFileKind(path, kind)) return PathCheck::kUsable;
    if (kind == kDirectory) return PathCheck::kRefused;
    return kind != kRegularFile || mayOverwrite(path, nullptr) ? PathCheck::kUsable : PathCheck::kDeclined;
}

// Stores the five path tokens from `first` on in the path slots and checks
// each, then the report's and the words' paths as more outputs; gives whether
// all that were given passed. A refused input stops the rest from being stored
// or tested. Each path refused adds its line to `refusals`.
bool takePathTokens(const Shell& shell, const StringList& tokens, uint32_t first, const std::string& report,
                    ReportFormat format, const std::string& words, std::string& refusals) {
    if (tokens.count < first + 1) return false;
    g_paths[0] = *tokens.at(first);
    if (checkPath(g_paths[0].text(), true, nullptr) != PathCheck::kUsable) {
        addRefusal(shell, refusals, g_paths[0].text(), true);
        g_paths[0] = "";
        return false;
    }
    // With a report or a words file only text is graded, and an input that is
    // plainly none is refused before any file is written: its outputs are
    // then not made by their checks either.
    bool counted = !report.empty() || !words.empty();
    if (counted && tokens.count >= first + kPathSlots && isNoText(textKindOfFile(g_paths[0].text()))) {
        for (uint32_t i = first + 1; i < first + kPathSlots; ++i) g_paths[i - first] = *tokens.at(i);
        g_classicReports.reportPath = report.c_str();
        g_classicReports.reportFormat = format;
        g_classicReports.wordsPath = words.c_str();
        return true;
    }
    bool usable = true;
    for (uint32_t i = first + 1; i < first + kPathSlots && i < tokens.count; ++i) {
        String& slot = g_paths[i - first];
        slot = *tokens.at(i);
        PathCheck check = checkPath(slot.text(), false, nullptr);
        if (check == PathCheck::kRefused) addRefusal(shell, refusals, slot.text(), false);
        if (check != PathCheck::kUsable) {
            slot = "";
            usable = false;
        }
    }
    for (String* path : {&g_classicReports.reportPath, &g_classicReports.wordsPath}) {
        const std::string& given = path == &g_classicReports.reportPath ? report : words;
        if (given.empty()) continue;
        *path = given.c_str();
        PathCheck check = checkReportPath(given.c_str());
        if (check == PathCheck::kRefused) addRefusal(shell, refusals, given.c_str(), false);
        if (check != PathCheck::kUsable) {
            *path = "";
            usable = false;
        }
    }
    if (!report.empty()) g_classicReports.reportFormat = format;
    return usable;
}

// A file whose folder is not there cannot be written; saying which folder is
// missing helps more than the usage text.
int refuseMissingFolder(const Shell& shell, const std::string& folder, const std::string& file) {
    showFailure(shell, tableText(shell, kNoSuchFolderText, {folder, file}));
    return exitStatus(ExitCode::kRefused);
}

// An option that cannot be read: its account and the usage text, in one box.
int refuseOptions(const Shell& shell, const std::string& error) {
    showFailure(shell, error + "\n" + usageText(shell));
    return exitStatus(ExitCode::kRefused);
}

}  // namespace

int runProgram(InstanceHandle instance) {
    g_instance = instance;
    g_appTitle = loadStringResource(kTitleText, g_instance);
    // The title is set once, so the pointer the shell keeps stays valid.
    const Shell shell = {g_instance, g_appTitle.text(), g_level4Words, g_level6Words, g_wordListFiles};

    bool batch;
    bool listsLoaded;
    // The classic run (no option but the five paths, or none at all) shows
    // its refusals with the information icon, as all its messages; every
    // other mode shows a failure with the error icon.
    bool classic = true;
    std::vector<std::string> tried;
    {
        StringList tokens = platformCommandTokens();
        Options options;
        std::string error;
        if (!parseOptions(shell, tokens, options, error)) return refuseOptions(shell, error);
        if (options.help) {
            String help = loadLongStringResource(kHelpText, g_instance);
            platformShowInformation(help.text(), g_appTitle.text());
            return exitStatus(ExitCode::kDone);
        }
        if (options.version) {
            platformShowInformation(LEXORIN_NAME " " LEXORIN_VERSION, g_appTitle.text());
            return exitStatus(ExitCode::kDone);
        }
        KnownWords* known = nullptr;
        if (!loadKnownWords(shell, options, known)) return exitStatus(ExitCode::kInputFailed);
        // A report of --out may go into the folder that the run makes; it is
        // asked there once that folder is made.
        std::string missing = missingFolderOf(options.merge);
        if (!missing.empty()) return refuseMissingFolder(shell, missing, options.merge);
        for (const std::string* file : {&options.report, &options.words}) {
            missing = options.out.empty() ? missingFolderOf(*file) : std::string();
            if (!missing.empty()) return refuseMissingFolder(shell, missing, *file);
        }
        // Many texts, or reports to merge: every token after the options is one.
        if (!options.out.empty() || !options.merge.empty()) {
            // An option among the texts was surely meant to act; taken for a
            // text, it would only fail as a file that is not there. A text of
            // such a name follows "--".
            std::vector<std::string> paths;
            for (uint32_t i = options.firstPath; i < tokens.count; ++i) {
                const char* token = tokens.at(i)->text() ? tokens.at(i)->text() : "";
                if (!options.pathsMarked && isOptionName(token))
                    return refuseOptions(shell, tableText(shell, kOptionAfterPathsText, {token}));
                paths.push_back(token);
            }
            if (paths.empty()) return refuseOptions(shell, tableText(shell, kNoInputsText));
            // A merge grades nothing, but every report it takes must have been
            // graded against the lists this program grades with.
            if (!loadWordLists(tokens, tried)) {
                showFailure(shell, listsMissingText(shell, tried));
                return exitStatus(ExitCode::kInputFailed);
            }
            const ReportReader* reader = nullptr;
            if (!loadReportLadder(shell, options, known, reader)) return exitStatus(ExitCode::kInputFailed);
            const Shell reporting = {shell.instance, shell.title, shell.level4, shell.level6, shell.listFiles, reader};
            if (!options.merge.empty()) return exitStatus(runMerge(reporting, options.merge, paths));
            return runManyTexts(reporting, paths, options.out, options.jobs, options.report, options.reportFormat,
                                options.words);
        }
        // Tokens after the fifth path are not used; but an option there was
        // surely meant to act, and ignoring it would report a run it did not
        // make as done.
        for (uint32_t i = options.firstPath + kPathSlots; i < tokens.count; ++i)
            if (isOptionName(tokens.at(i)->text()))
                return refuseOptions(shell, tableText(shell, kOptionAfterPathsText, {tokens.at(i)->text()}));
        classic = options.report.empty() && options.words.empty();
        std::string refusals;
        batch = takePathTokens(shell, tokens, options.firstPath, options.report, options.reportFormat,
                               options.words, refusals) &&
                tokens.count >= options.firstPath + kPathSlots;
        // A path refused at its check is named, with why; the run then goes
        // on as without it: the dialog opens with its slot empty.
        if (!refusals.empty()) (classic ? showReport : showFailure)(shell, refusals);
        listsLoaded = loadWordLists(tokens, tried);
        // The batch run and every OK of the dialog write their reports with it.
        if (listsLoaded && !loadReportLadder(shell, options, known, g_classicReports.reader))
            return exitStatus(ExitCode::kInputFailed);
    }

    if (!listsLoaded) {
        (classic ? showReport : showFailure)(shell, listsMissingText(shell, tried));
        return exitStatus(ExitCode::kInputFailed);
    }

    if (batch) return runAndReport(g_paths, g_classicReports, nullptr);
    return platformRunMainDialog(g_instance);
}
