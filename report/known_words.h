// The class's own known words (--known, and the words a teacher marks on the
// browser page): a file of one word a line that the teacher keeps for a
// class. A word of a text is known to the class when the file gives it or a
// base form of it by the word lists' suffix rules (studies, studied: study),
// or when the exam ladder takes it to a headword the file gives, or takes a
// word the file gives to (went: go). Known to the class, a word is known to
// every reader and is not taught.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/ladder.h"

// Why a known-words file was refused.
enum class KnownFault {
    None,
    Unreadable,  // missing, a folder, or cannot be read
    NotUtf8,     // bytes that are no UTF-8 (GBK, UTF-16) on `faultLine`
    Binary,      // a byte 0 or another control byte on `faultLine`: no text at all
};

class KnownWords {
public:
    // Reads the file at `path` (a name of the program's, UTF-8): UTF-8, one
    // word a line, with or without a byte order mark, LF or CR LF; blank
    // lines and the spaces and tabs around a word are let go, a word is
    // taken in lower case. All or nothing: on a refusal it holds no word and
    // fault() (and faultLine(), from 1) says why.
    bool load(const std::string& path);
    // The same from the file's bytes, for the browser page and the tests.
    bool loadBytes(std::string_view bytes);

    KnownFault fault() const { return m_fault; }
    size_t faultLine() const { return m_faultLine; }
    // The distinct words the file gives, in ascending order.
    size_t size() const { return m_given.size(); }
    const std::vector<std::string>& given() const { return m_given; }

    // Takes in the exam ladder's headword of each word given, once the
    // ladder is loaded: a form given (studied) then stands for its headword
    // (study), and so for each of its forms. Done once, before any text is
    // graded: holds() is then asked from any thread.
    void addHeadwords(const Ladder& ladder);

    // Whether `word` (lower case) is known to the class, as the head of this
    // file says; `ladder` may be null (then by the suffix rules alone).
    bool holds(std::string_view word, const Ladder* ladder) const;
    // Whether the file gives `word` itself (or addHeadwords took it in).
    bool gives(std::string_view word) const;
    // The words given that make `word` known, each of them alone: what a
    // teacher takes off the class's list to have the word taught again (the
    // page lists a text's forms, the file may give their headword).
    std::vector<std::string> givenCovering(std::string_view word, const Ladder* ladder) const;

private:
    bool refuse(KnownFault fault, size_t line);

    std::vector<std::string> m_words;  // ascending, distinct: given, and their headwords
    std::vector<std::string> m_given;  // ascending, distinct
    KnownFault m_fault = KnownFault::None;
    size_t m_faultLine = 0;
};
