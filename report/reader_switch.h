// The report page's choice of reader, made on the page itself and without a
// script (the page's policy allows none): every reader's answer is in the
// page, and radio buttons with the style sheet show the one chosen. So a
// page made for one class, or sent to a colleague, serves any class.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "report/ladder.h"
#include "report/text_profile.h"

// The rules that show the chosen reader's answer alone, on screen and in
// print, and the choice itself as a row of buttons; the same for every page.
const std::string& readerSwitchStyle();

// The page's title (`what`) and the radio buttons, one a reader, the
// profile's reader checked: they stand before the page's sections, whose
// answers, labels and words the style sheet picks by them, so that a reader
// of the page's text meets the title, then the choice. Empty where the
// profile's rungs are not counted.
std::string readerChoices(const TextProfile& profile, const std::string& what);

// The row of readers to choose from, and each reader's answer (answerLines
// of the profile as that reader reads it), the profile's reader first;
// where the rungs are not counted, the one answer with the title `what`
// (answerBlock).
std::string readerAnswers(const TextProfile& profile, const std::string& what);

// The words to teach of the page's lists carry their rung as a class, "r1"
// (初中) to "r8" (超出 GRE): the style sheet hides those the chosen reader
// knows, the rungs up to the reader's.
std::string rungClass(Rung rung);
// A list's size for each reader, `sizeFor(reader)`, of which the style sheet
// shows the chosen reader's.
std::string eachReaderCount(const std::function<size_t(Rung reader)>& sizeFor);
