// The system's error number of the host layer's last failed call on this
// thread, for tPlatform::LastFailure.
#pragma once

void NoteFailure(int error);
int NotedFailure();
