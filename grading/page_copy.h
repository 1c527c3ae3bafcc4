// PageCopy: a second page made of the classic page (the report page's
// coloured text), in the same pass. Where the pass grades in pieces, each
// piece's part of it is made from the piece's page on the thread that grades
// the piece, while the page is in that processor's cache, and the thread
// that writes the pages in order only writes the parts; a pass on one thread
// hands its page on as it goes to the file instead.
#pragma once

#include <cstddef>
#include <memory>

class PageCopy {
public:
    // What a piece's part holds; a piece keeps its part, and reuses it for
    // the next piece it holds.
    struct Part {
        virtual ~Part() {}
    };

    virtual ~PageCopy() {}
    // On the thread that grades the piece, any number at once: its part,
    // made from the piece's page (which ends outside any markup).
    virtual void make(std::unique_ptr<Part>& part, const char* page, size_t size) const = 0;
    // On the one thread that writes the pages, in the order of the text,
    // after the piece's page.
    virtual void write(Part& part) = 0;
    // The bytes of a page that a pass on one thread writes, in order, as
    // they go to the file.
    virtual void stream(const char* page, size_t size) = 0;
};
