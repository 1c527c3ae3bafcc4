// Text for the report pages: names in UTF-8 and escaped for HTML, addresses
// escaped for links, and shares as percentages.
#pragma once

#include <cstdint>
#include <string>

// Each byte sequence that is not UTF-8 becomes U+FFFD, never dropped.
std::string utf8OrReplaced(const std::string& text);

// The text as UTF-8 (as above) with the five characters that markup gives
// meaning to escaped.
std::string htmlEscaped(const std::string& text);

// An address for a link: each byte that an address cannot hold as it is goes
// in a %-escape.
std::string linkEscaped(const std::string& address);

// A share in tenths of a percent as "96.3%"; a dash where there is no share (-1).
std::string percentText(int64_t permille);
