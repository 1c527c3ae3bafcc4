/*
 * Turns paths into file identities and compares those, so two spellings of one file match. The
 * word lists sit in one list shared by the whole program, and each GuardedFiles adds the inputs of
 * its own run. An output is identified afresh at each question and checked against the word lists
 * first.
 */
#include "text/guarded_files.h"


namespace {

std::vector<FileIdentity> g_wordListFiles;  // written at start-up only

bool identified(const std::string& path, FileIdentity& file) { return identifyPath(path.c_str(), file); }

}  // namespace

void guardWordListFiles(const std::vector<std::string>& paths) {
    g_wordListFiles.clear();
    for (const std::string& path : paths) {
        FileIdentity file;
        if (identified(path, file)) g_wordListFiles.push_back(file);
    }
}

bool isWordListFile(const FileIdentity& file) {
    for (const FileIdentity& list : g_wordListFiles)
        if (list == file) return true;
    return false;
}

GuardedFiles::GuardedFiles(const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) add(input);
}

// The identity is taken now and the path is not kept, so an input must exist when it is added; one
// that cannot be identified is left out silently.
void GuardedFiles::add(const std::string& input) {
    FileIdentity file;
    if (identified(input, file)) m_inputs.push_back(file);
}

bool GuardedFiles::holds(const std::string& output) const {
    FileIdentity file;
    if (!identified(output, file)) return false;
    if (isWordListFile(file)) return true;
    for (const FileIdentity& input : m_inputs)
        if (input == file) return true;
    return false;
}

bool GuardedFiles::isWordList(const std::string& output) const {
    FileIdentity file;
    return identified(output, file) && isWordListFile(file);
}
