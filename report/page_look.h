// What the two report pages (one text, many texts) share, so that they say
// and show the same: the classes' names and colours, the style sheet, the
// answer at the top, and the coverage bar.
#pragma once

#include <cstdint>
#include <string>

#include "report/text_profile.h"

// One class as the pages show it (by PageClass: the names apart from the
// other words). The names are the teachers' own words.
struct ClassLook {
    const char* name;    // as the tables and legends name it
    const char* key;     // its CSS class: the text, the legend and the swatch
    const char* colour;  // its text, on white
    const char* fill;    // its bars and swatches
    const char* line;    // the underline that tells it apart without colour
    const char* font;    // its font-style, where it has one of its own
};
extern const ClassLook kClassLooks[kPageClasses];
// The order the pages show the classes in: the known ones first, the
// names last among them, as the bar adds them up.
extern const int kPageOrder[kPageClasses];

// The start of a page up to its <body>: charset, the security policy
// (kPageSecurityPolicy), viewport, title, and the
// style sheet of both pages with the palette above, in which the classic
// page's level-6 and other words are underlined dotted and solid, so that a
// black-and-white print still tells them apart.
std::string pageHead(const std::string& title);

// The answer at the top of a page: the known coverage in large type and the
// verdict (verdict.h), on a band of its colour. `what` names the text or the texts.
std::string answerBlock(const TextProfile& profile, const std::string& what);
// The answer's lines below its title: the band's mark and the headline, the
// sentence, the readers the text needs, what the known words are and what
// the reading left out.
std::string answerLines(const TextProfile& profile);

// A bar of the tokens by class over the shares from `from` to 100%, as wide
// as its box; with `marks`, the lines of 95% and 98% on it.
std::string coverageBar(const TextProfile& profile, double from, bool marks);

// The bar of all tokens and, below it, the bar from 80% enlarged, with the
// marks labelled, and the legend of the classes.
std::string coverageChart(const TextProfile& profile);

// The tokens and types of each class with their shares, and the total.
std::string figuresTable(const TextProfile& profile);

// The tokens and types by 1,000-word frequency band (K1 … K20, 20k+, and
// the words of no rank), the bands the text has words in, each with its
// share, the share up to it, and a bar of its share; then the names,
// acronyms and abbreviations, which are in no band, and the total. Empty
// where the rungs (and so the bands) were not counted.
std::string bandTable(const TextProfile& profile);

// A swatch and the class's name, for tables and legends.
std::string classLabel(int wordClass);
