// The files that no output of any mode may be written over, asked by file
// identity so that no link or other spelling of a path gets past: the two
// word lists (every later run would grade against a damaged list) and a
// run's own inputs. Every output a run writes is asked here.
#pragma once

#include <string>
#include <vector>

#include "os/file_identity.h"

// The files the word lists were loaded from: made once the lists are loaded
// and handed to every run with them, which may write over none of these. A
// name that reaches no file is left out; made of no names, it guards nothing
// (lists that came from no file).
class WordListFiles {
public:
    WordListFiles() = default;
    explicit WordListFiles(const std::vector<std::string>& paths);
    bool holds(const FileIdentity& file) const;

private:
    std::vector<FileIdentity> m_files;
};

class GuardedFiles {
public:
    // The word lists, and these inputs of a run.
    explicit GuardedFiles(const WordListFiles& lists, const std::vector<std::string>& inputs = {});
    void add(const std::string& input);
    // Whether writing `output` would write over a word list or an input; an
    // output that is no regular file yet is never one of them.
    bool holds(const std::string& output) const;
    bool isWordList(const std::string& output) const;
    const WordListFiles& wordLists() const { return m_lists; }

private:
    WordListFiles m_lists;
    std::vector<FileIdentity> m_inputs;
};
