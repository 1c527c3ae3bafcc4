/*
 * Turns a fault into a string-table number; whatever is neither NotUtf8 nor Binary counts as
 * unreadable.
 */
#include "app/known_words_text.h"

#include "app/string_table.h"

unsigned knownWordsFaultEntry(KnownFault fault) {
    switch (fault) {
        case KnownFault::NotUtf8: return kKnownNotUtf8Text;
        case KnownFault::Binary: return kKnownBinaryText;
        default: return kKnownUnreadableText;
    }
}
