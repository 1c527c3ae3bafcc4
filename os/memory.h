// What the program asks of the system about its memory beyond taking and
// freeing it. Each is only advice: where a system cannot be asked (Linux and
// glibc can), nothing happens and the program runs the same, in more memory.
#pragma once

#include <cstddef>

// The whole pages inside the `bytes` at `at` are given back to the system:
// they read as zeros if touched again, and take no memory until then.
void giveBackPages(void* at, size_t bytes);

// From now on the C library takes every block of `bytes` or more from the
// system on its own and hands it back whole when it is freed, rather than
// serving it from its heap between blocks that stay.
void takeLargeBlocksFromSystem(size_t bytes);
