// Whether this build may use SSE2 (every x86-64 processor has it): where it
// may, LEXORIN_SSE2 is 1 and its intrinsics are declared; elsewhere the
// portable code serves.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define LEXORIN_SSE2 1
#endif
