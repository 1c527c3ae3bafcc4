/*
 * Walks the line once, collecting characters in one token and appending it at each delimiter; a
 * null line gives no tokens, and an unclosed quote runs to the end.
 */
#include "app/command_line.h"

#include <string>

StringList splitCommandLine(const char* commandLine) {
    StringList tokens;
    std::string token;  // the current token
    bool quoted = false;
    for (const char* p = commandLine ? commandLine : ""; *p; ++p) {
        char b = *p;
        if (quoted) {
            if (b == '"') {  // a closing quote ends the token, even an empty one
                tokens.append(token.c_str());
                token.clear();
                quoted = false;
            } else {
                token += b;
            }
            continue;
        }
        switch (b) {
            case ' ':
                if (!token.empty()) tokens.append(token.c_str());
                token.clear();
                break;
            // The token is not cleared here, so ab"c d" becomes the one token abc d.
            case '"':
                quoted = true;
                break;
            case '/':
                // Appended without the check for empty made at a space: a /b appends "a", "" and
                // "/b".
                tokens.append(token.c_str());
                token.assign(1, '/');
                break;
            default:
                token += b;
        }
    }
    if (!token.empty()) tokens.append(token.c_str());
    return tokens;
}
