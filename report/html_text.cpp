#include "report/html_text.h"

#include "report/utf8_text.h"

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : utf8OrReplaced(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

// Each byte but the letters, digits, "-._~" and "/" as a %-escape of itself:
// ":" too, so that no part of the address can be read as a scheme.
std::string percentEncoded(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string link;
    for (char c : path) {
        unsigned char b = static_cast<unsigned char>(c);
        bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                     std::string("-._~/").find(c) != std::string::npos;
        if (plain) {
            link += c;
        } else {
            link += '%';
            link += kHex[b >> 4];
            link += kHex[b & 15];
        }
    }
    return link;
}

}  // namespace

std::string relativeLink(const std::string& path) { return "./" + percentEncoded(path); }

std::string fileLink(const std::string& path) {
    std::string full = path;
    for (char& c : full)
        if (c == '\\') c = '/';
    if (full.empty() || full[0] != '/') full.insert(0, "/");
    // A Windows drive's colon is the one a file: address keeps: file:///C:/...
    bool drive = full.size() >= 3 && ((full[1] | 0x20) >= 'a' && (full[1] | 0x20) <= 'z') && full[2] == ':';
    if (drive) return "file:///" + full.substr(1, 2) + percentEncoded(full.substr(3));
    return "file://" + percentEncoded(full);
}

std::string percentText(int64_t permille) {
    if (permille < 0) return "—";
    return std::to_string(permille / 10) + '.' + std::to_string(permille % 10) + "%";
}
