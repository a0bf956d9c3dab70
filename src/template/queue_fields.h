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
void NodeField(const tFieldSpec& field, std::string& out);
// Sizes.
void MSizeField(const tFieldSpec& field, std::string& out);
void TSizeField(const tFieldSpec& field, std::string& out);
void PercentField(const tFieldSpec& field, std::string& out);
// Flags.
void FlagsField(const tFieldSpec& field, std::string& out);
void PFlagsField(const tFieldSpec& field, std::string& out);
// Ages.
void FDaysField(const tFieldSpec& field, std::string& out);
void CDaysField(const tFieldSpec& field, std::string& out);
void FromDayField(const tFieldSpec& field, std::string& out);
void CDayTimeField(const tFieldSpec& field, std::string& out);
// Counts.
void CFilesField(const tFieldSpec& field, std::string& out);
void TFilesField(const tFieldSpec& field, std::string& out);

// The six flag columns of an entry's flavour: the strongest of immediate,
// crash and direct, then normal, hold and request, right-aligned in five,
// then the busy column.
std::string FlavourSummary(const std::string& flags);
