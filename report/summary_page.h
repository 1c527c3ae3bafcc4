// The summary page of a run over many texts: the total's figures and chart at
// the top, then one row per text, hardest first by known coverage, each with a
// small coverage bar and a link to the text's own page, then the texts that
// failed. In Chinese, UTF-8, self-contained: no script, no network (its
// security policy forbids both); it prints on A4.
#pragma once

#include <string>
#include <vector>

#include "report/failed_text.h"
#include "report/text_profile.h"

// `labels` and `links` go with `texts`, one each: the text as the page names it
// (any bytes; what is not UTF-8 is shown replaced) and the address of its page.
// The texts that `failed` follow them, with why. A page of no text graded says
// so and has no figures.
std::string summaryPage(const std::vector<TextProfile>& texts, const std::vector<std::string>& labels,
                        const std::vector<std::string>& links, const TextProfile& total,
                        const std::vector<FailedText>& failed = {});
