// The 生词表: the lesson as a page to print on A4, two columns of about 60
// words a page, the title and the reader on top. Each word: the headword, 音标,
// part of speech and gloss on one line, its rung, band and count and the
// start of its sentence (the word in bold) on the next. The glosses can be
// edited on the page before it is printed (contenteditable: no script, as
// every page of the program has none). One file, UTF-8, that needs nothing else.
#pragma once

#include <cstdint>
#include <string>

#include "report/lesson.h"
#include "text/byte_sink.h"

// `title` names the text or texts; the page goes to `out` a word at a time.
// With `most`, it lists the first that many words alone (the most frequent).
void writeLessonPage(const Lesson& lesson, const std::string& title, const ByteSink& out, size_t most = SIZE_MAX);

// The bytes of a sentence shown before its word at most (cut at a space,
// with "…"): the rest of the line is the word and what follows it.
const size_t kShownBeforeWord = 24;
