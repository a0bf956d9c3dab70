// Placeholder until the queue lands.
#include "outbound/queue.h"

namespace { tQueue TheQueue; }
tQueue& Queue() { return TheQueue; }
void ResetQueue() { TheQueue = tQueue(); }
void InitQueue() { ResetQueue(); }
void FreeQueue() { ResetQueue(); }
