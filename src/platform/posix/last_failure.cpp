/*
 * Holds one error number per thread, 0 until the first is noted.
 */
#include "platform/posix/last_failure.h"

namespace {
thread_local int Noted = 0;
}

void NoteFailure(int error) { Noted = error; }

int NotedFailure() { return Noted; }
