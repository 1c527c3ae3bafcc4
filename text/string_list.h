// StringList and SortedStringList: lists of owned Strings whose pointer array
// always has exactly as many slots as the list has elements.
#pragma once

#include <cstdint>

#include "text/string.h"

// The shape the C library's qsort expects: each argument points at one list
// element, that is at a String*.
typedef int (*StringCompareFn)(const void* a, const void* b);

int compareAscending(const void* a, const void* b);
int compareDescending(const void* a, const void* b);

class StringList {
public:
    StringList() : items(nullptr), count(0) {}
    StringList(const StringList& other);
    StringList& operator=(const StringList&) = delete;
    virtual ~StringList();

    bool append(String value);                  // always true
    // Appends copies of values[0] to values[n - 1], the array grown once; always true.
    bool appendAll(const String* values, uint32_t n);
    bool insertAt(String value, uint32_t i);    // i >= count appends; always true
    String* at(uint32_t i) const { return items[i]; }  // no bounds check
    bool removeAll();                           // always true

    String** items;  // exactly `count` slots; meaningless while count is 0
    uint32_t count;
};

class SortedStringList : public StringList {
public:
    SortedStringList();
    ~SortedStringList() override;

    // Inserts a copy behind every element equal to it and before the first
    // element that sorts after it in the list's direction; always true.
    bool insertSorted(String value);

    bool ascending;
    StringCompareFn ascendingOrder;
    StringCompareFn descendingOrder;
};
