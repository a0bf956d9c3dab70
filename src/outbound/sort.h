// The order of the report's queue and the queue's totals.
#pragma once

#include "outbound/queue.h"

// Puts the queue into the report's order: by address, then as SORTING says.
void SortQueue();
// Computes Queue().Totals, read by the template's total fields.
void SumQueue();
// Exchanges the contents of places a and b, the index following them.
void ExchangePayloads(size_t a, size_t b);
// -1, 0 or 1 as the oldest date-time of a is before, equal to or after b's;
// the time of day counts only with withTime.
int CompareOldest(const tQueueEntry& a, const tQueueEntry& b, bool withTime);
