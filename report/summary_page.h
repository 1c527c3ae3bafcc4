// The summary page of a run over many texts: the total's figures and chart at
// the top, then one row per text, hardest first by known coverage, each with a
// small coverage bar and a link to the text's own page. In Chinese, UTF-8,
// self-contained: no script, no network; it prints on A4.
#pragma once

#include <string>
#include <vector>

#include "report/text_profile.h"

// `labels` and `links` go with `texts`, one each: the text as the page names it
// (any bytes; what is not UTF-8 is shown replaced) and the address of its page.
std::string summaryPage(const std::vector<TextProfile>& texts, const std::vector<std::string>& labels,
                        const std::vector<std::string>& links, const TextProfile& total);
