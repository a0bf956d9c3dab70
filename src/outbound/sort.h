#pragma once

#include "outbound/queue.h"

void SortQueue();
void SumQueue();
void ExchangePayloads(size_t a, size_t b);
int CompareOldest(const tQueueEntry& a, const tQueueEntry& b, bool withTime);
