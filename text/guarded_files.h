// The files that no output of any mode may be written over, asked by file
// identity so that no link or other spelling of a path gets past: the two
// word lists (every later run would grade against a damaged list) and a
// run's own inputs. Every output a run writes is asked here.
#pragma once

#include <string>
#include <vector>

#include "os/file_identity.h"

// Names the word-list files, once at start-up, before any run: the files the
// lists were loaded from, or, where the program loads none (merging), those it
// would load. Each call replaces the names before it; a name that reaches no
// file is left out.
void guardWordListFiles(const std::vector<std::string>& paths);
bool isWordListFile(const FileIdentity& file);

class GuardedFiles {
public:
    // The word lists, and these inputs of a run.
    explicit GuardedFiles(const std::vector<std::string>& inputs = {});
    void add(const std::string& input);
    // Whether writing `output` would write over a word list or an input; an
    // output that is no regular file yet is never one of them.
    bool holds(const std::string& output) const;
    bool isWordList(const std::string& output) const;

private:
    std::vector<FileIdentity> m_inputs;
};
