// The bytes that the classic page does not copy as they are, and what it
// writes for each: the one list that the byte masks (portable and SSE) and the
// page writer's table are made from or checked against.
#pragma once

struct PageEscape {
    unsigned char byte;
    const char* replacement;  // at most 8 bytes
};

constexpr PageEscape kPageEscapes[] = {
    {'"', "&quot;"},
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'\n', "<br>\r\n"},  // the page's one line end, stored as the writer would
};

constexpr bool isPageEscaped(unsigned b) {
    for (const PageEscape& escape : kPageEscapes)
        if (escape.byte == b) return true;
    return false;
}
