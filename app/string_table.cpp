/*
 * Fetches string-table texts through the platform's loader, both entry points sharing one helper
 * that differs only in its byte limit.
 */
#include "app/string_table.h"

namespace {

String loadUpTo(unsigned entry, InstanceHandle instance, uint32_t bytes) {
    String buffer;
    buffer.reserve(bytes);
    // The size passed counts the terminator too: a limit of 256 passes 257.
    platformLoadString(instance, entry, buffer.text(), static_cast<int>(bytes + 1));
    return String(buffer.text());
}

}  // namespace

String loadStringResource(unsigned entry, InstanceHandle instance) { return loadUpTo(entry, instance, 256); }

String loadLongStringResource(unsigned entry, InstanceHandle instance) { return loadUpTo(entry, instance, 4096); }
