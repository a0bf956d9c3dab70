// One handler per field keyword, each called with the line as written and
// the 1-based place of the field's "@". Handlers only read: the queue
// cursor's entry, the queue totals, the configuration, the clock and the
// current drive.
#pragma once

#include <string>

#include "outbound/queue.h"
#include "template/fields.h"

using tFieldHandler = FieldResult (*)(const std::string& line, size_t pos);

// The entry under the queue cursor; null when there is none (an empty
// queue). The queue fields then yield blanks in their own layout.
const tQueueEntry* CurrentQueueEntry();

FieldResult Expanded(const std::string& text, size_t consumed);
FieldResult Malformed();

// General fields.
FieldResult QueueField(const std::string& line, size_t pos);
FieldResult VersionField(const std::string& line, size_t pos);
FieldResult TimeField(const std::string& line, size_t pos);
FieldResult DateField(const std::string& line, size_t pos);
FieldResult DayOfWeekField(const std::string& line, size_t pos);
FieldResult MainAkaField(const std::string& line, size_t pos);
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
// Drives.
FieldResult DLetterField(const std::string& line, size_t pos);
FieldResult DSizeField(const std::string& line, size_t pos);
FieldResult DFreeField(const std::string& line, size_t pos);
FieldResult DLabelField(const std::string& line, size_t pos);
FieldResult DfsField(const std::string& line, size_t pos);
FieldResult DPercentField(const std::string& line, size_t pos);

// The six flag columns of an entry's flavour: the strongest of immediate,
// crash and direct, then normal, hold and request, right-aligned in five,
// then the busy column.
std::string FlavourSummary(const std::string& flags);
