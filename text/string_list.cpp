/*
 * Implements a list as an array of pointers to Strings that it allocates and deletes itself.
 * Growing builds a new array of the exact size and moves the pointers, so the Strings stay at
 * their addresses while the array does not. The sorted list finds a position by comparing and
 * leaves the insertion to the plain list.
 */
#include "text/string_list.h"

#include <cstdlib>
#include <cstring>

namespace {

// The argument is the address of an array slot, not of a String, hence the two steps of
// dereferencing.
String& element(const void* slot) { return **static_cast<String* const*>(slot); }

String** newArray(uint32_t slots) {
    String** array = static_cast<String**>(std::malloc(sizeof(String*) * slots));
    if (!array) std::abort();  // out of memory is a fatal stop
    return array;
}

}  // namespace

int compareAscending(const void* a, const void* b) {
    const String& left = element(a);
    const char* right = element(b).text();
    if (left > right) return 1;
    if (left == right) return 0;
    return -1;
}

int compareDescending(const void* a, const void* b) {
    const String& left = element(a);
    const char* right = element(b).text();
    if (left > right) return -1;
    if (left == right) return 0;
    return 1;
}

StringList::StringList(const StringList& other) : items(nullptr), count(0) {
    for (uint32_t i = 0; i < other.count; ++i) append(*other.items[i]);
}

StringList::~StringList() { removeAll(); }

// The value arrives as a copy, so an element of this same list may be passed. Each call allocates
// a new array, so for many values appendAll is cheaper.
bool StringList::append(String value) {
    String** array = newArray(count + 1);
    if (count) std::memcpy(array, items, sizeof(String*) * count);
    array[count] = new String();
    if (count) std::free(items);
    items = array;
    ++count;
    *items[count - 1] = value;
    return true;
}

bool StringList::appendAll(const String* values, uint32_t n) {
    if (n == 0) return true;
    String** array = newArray(count + n);
    if (count) std::memcpy(array, items, sizeof(String*) * count);
    for (uint32_t k = 0; k < n; ++k) array[count + k] = new String(values[k]);
    if (count) std::free(items);
    items = array;
    count += n;
    return true;
}

bool StringList::insertAt(String value, uint32_t i) {
    if (i >= count) return append(value);
    String** array = newArray(count + 1);
    std::memcpy(array, items, sizeof(String*) * i);
    array[i] = new String();
    // With 4 elements and i = 1, one pointer is copied before the new slot and three go to slots 2
    // to 4.
    std::memcpy(array + i + 1, items + i, sizeof(String*) * (count - i));
    std::free(items);
    items = array;
    ++count;
    *items[i] = value;
    return true;
}

bool StringList::removeAll() {
    for (uint32_t i = 0; i < count; ++i) delete items[i];
    if (count) std::free(items);
    // Reset so that the list can be filled again, and so that the base destructor finds nothing
    // left after the derived one has run.
    items = nullptr;
    count = 0;
    return true;
}

SortedStringList::SortedStringList()
    : ascending(true), ascendingOrder(compareAscending), descendingOrder(compareDescending) {}

SortedStringList::~SortedStringList() { removeAll(); }

bool SortedStringList::insertSorted(String value) {
    // The comparison expects the address of a String pointer, so the value gets one of its own.
    String* probe = &value;
    uint32_t i = 0;
    for (; i < count; ++i) {
        int order = compareAscending(&items[i], &probe);
        // Equal elements do not stop the scan: "b" put into a, b, b, d stops at "d" and goes to
        // index 3. The list must already be in the direction that ascending names, as nothing is
        // sorted again here.
        if (ascending ? order > 0 : order < 0) break;
    }
    return insertAt(value, i);
}
