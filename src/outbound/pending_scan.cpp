// Placeholder until the scanner lands: the scan phase does nothing.
#include "outbound/scanner.h"
#include "outbound/sort.h"
#include "outbound/tmail_packets.h"

void ScanTMailPackets() {}
void SortQueue() {}
void SumQueue() {}
