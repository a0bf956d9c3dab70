// How many threads the host layer may run at once: the processors the
// process may use (its affinity mask, which taskset and a container's cpuset
// narrow), and no more than VNT_THREADS when that is set. VNT_THREADS=0 (or
// 1) keeps every operation on the calling thread.
#pragma once

// The threads that may run at once, the calling one included: at least 1.
unsigned UsableThreads();

// The rule behind it: at most cpus (at least 1), and at most the number
// setting gives when it is a decimal number (0 counting as 1). A null or
// malformed setting leaves cpus.
unsigned ThreadsAllowed(unsigned cpus, const char* setting);

// The processors in the calling thread's affinity mask; 1 when it cannot be
// read.
unsigned UsableCpus();
