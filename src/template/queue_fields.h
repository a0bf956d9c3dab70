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
FieldResult NodeField(const std::string& line, size_t pos);
// Sizes.
FieldResult MSizeField(const std::string& line, size_t pos);
FieldResult TSizeField(const std::string& line, size_t pos);
FieldResult PercentField(const std::string& line, size_t pos);
// Flags.
FieldResult FlagsField(const std::string& line, size_t pos);
FieldResult PFlagsField(const std::string& line, size_t pos);
// Ages.
FieldResult FDaysField(const std::string& line, size_t pos);
FieldResult CDaysField(const std::string& line, size_t pos);
FieldResult FromDayField(const std::string& line, size_t pos);
FieldResult CDayTimeField(const std::string& line, size_t pos);
// Counts.
FieldResult CFilesField(const std::string& line, size_t pos);
FieldResult TFilesField(const std::string& line, size_t pos);

// The six flag columns of an entry's flavour: the strongest of immediate,
// crash and direct, then normal, hold and request, right-aligned in five,
// then the busy column.
std::string FlavourSummary(const std::string& flags);
