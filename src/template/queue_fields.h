// Fields of the entry under the queue cursor (address, sizes, flags, ages,
// counts) and of the queue's totals.
#pragma once

#include <string>

#include "outbound/queue.h"
#include "template/fields.h"

// The entry under the queue cursor; null when there is none (an empty
// queue). The queue fields then yield blanks in their own layout.
const tQueueEntry* CurrentQueueEntry();

// The entry's address.
void NodeField(const tFieldSpec& field, tLineText& out);
// Sizes.
void MSizeField(const tFieldSpec& field, tLineText& out);
void TSizeField(const tFieldSpec& field, tLineText& out);
void PercentField(const tFieldSpec& field, tLineText& out);
// Flags.
void FlagsField(const tFieldSpec& field, tLineText& out);
void PFlagsField(const tFieldSpec& field, tLineText& out);
// Ages.
void FDaysField(const tFieldSpec& field, tLineText& out);
void CDaysField(const tFieldSpec& field, tLineText& out);
void FromDayField(const tFieldSpec& field, tLineText& out);
void CDayTimeField(const tFieldSpec& field, tLineText& out);
// Counts.
void CFilesField(const tFieldSpec& field, tLineText& out);
void TFilesField(const tFieldSpec& field, tLineText& out);

// The six flag columns of an entry's flavour: the strongest of immediate,
// crash and direct, then normal, hold and request, right-aligned in five,
// then the busy column.
std::string FlavourSummary(const std::string& flags);
