/*
 * Maps the kind found for an input to a string-table entry number, which the caller still has to
 * load.
 */
#include "app/no_text_entry.h"

#include "app/string_table.h"

unsigned noTextEntry(TextKind kind) {
    switch (kind) {
    case TextKind::kBrokenDocument:
        return kBrokenWordText;
    case TextKind::kOversizedDocument:
        return kOversizedWordText;
    case TextKind::kUnreadableDocument:
        return kUnreadableWordText;
    case TextKind::kBrokenOpenDocument:
        return kBrokenOdfText;
    case TextKind::kOversizedOpenDocument:
        return kOversizedOdfText;
    case TextKind::kUnreadableOpenDocument:
        return kUnreadableOdfText;
    case TextKind::kPdf:
        return kPdfInputText;
    case TextKind::kNulBytes:
        return kNulBytesInputText;
    case TextKind::kUtf32:
        return kUtf32InputText;
    // Takes each kind without its own case, so a new TextKind gets this entry until one is added.
    default:
        return kZipInputText;
    }
}
