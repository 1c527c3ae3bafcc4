// ByteSink: where a writer hands its bytes, a run at a time (a file being
// written, a string, the spill of a many-texts run), so that one writer serves
// every place its bytes may go.
#pragma once

#include <cstddef>
#include <functional>

using ByteSink = std::function<void(const char* bytes, size_t size)>;
