#include "text/guarded_files.h"

namespace {

bool identified(const std::string& path, FileIdentity& file) { return identifyPath(path.c_str(), file); }

}  // namespace

WordListFiles::WordListFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        FileIdentity file;
        if (identified(path, file)) m_files.push_back(file);
    }
}

bool WordListFiles::holds(const FileIdentity& file) const {
    for (const FileIdentity& list : m_files)
        if (list == file) return true;
    return false;
}

GuardedFiles::GuardedFiles(const WordListFiles& lists, const std::vector<std::string>& inputs) : m_lists(lists) {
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
    if (m_lists.holds(file)) return true;
    for (const FileIdentity& input : m_inputs)
        if (input == file) return true;
    return false;
}

bool GuardedFiles::isWordList(const std::string& output) const {
    FileIdentity file;
    return identified(output, file) && m_lists.holds(file);
}
