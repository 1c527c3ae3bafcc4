// Which entry of the string table says what an input that is no text is, and
// what to do: the one wording of the native program and the browser's page.
#pragma once

#include "text/text_decoding.h"

unsigned noTextEntry(TextKind kind);
