// Text for the report pages: names in UTF-8 and escaped for HTML, addresses
// escaped for links, and shares as percentages.
#pragma once

#include <cstdint>
#include <string>

// The <meta> line that every report page carries: the page may run no script
// and load nothing, from the network or from disk; its own inline styles and
// SVG are all it needs. A link in it still opens what it links.
const char kPageSecurityPolicy[] =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
    "base-uri 'none'; form-action 'none'\">\n";

// The text as UTF-8 (utf8OrReplaced) with the five characters that markup gives
// meaning to escaped.
std::string htmlEscaped(const std::string& text);

// Addresses for links, made from paths in UTF-8. Each byte that an address
// cannot hold as it is goes in a %-escape of itself, ":" included, so that a
// file named "javascript:..." cannot make a link that runs script. A relative
// link begins "./", so that nothing in it can be taken for a scheme.
std::string relativeLink(const std::string& path);
// A file: address of a full path, Windows' backslashes as slashes.
std::string fileLink(const std::string& fullPath);

// A share in tenths of a percent as "96.3%"; a dash where there is no share (-1).
std::string percentText(int64_t permille);
