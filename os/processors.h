// How many processors this process may run on: the one answer that every pool
// of threads asks (the helpers of a long text, the threads that sort its
// words, the workers of a run over many texts). A process started with
// `taskset -c 0`, in a container with a CPU set, or with an affinity mask on
// Windows may use fewer than the machine has.
#pragma once

// At least 1.
unsigned usableProcessors();
