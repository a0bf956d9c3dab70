// The drive fields of a DRVINFOBEGIN block: each reads the block's current
// drive and queries it anew. Before the first block there is no current
// drive: the fields then yield blanks in their own layout, as they do for a
// value whose query fails at that moment.
#pragma once

#include "template/fields.h"

FieldResult DLetterField(const std::string& line, size_t pos);
FieldResult DSizeField(const std::string& line, size_t pos);
FieldResult DFreeField(const std::string& line, size_t pos);
FieldResult DLabelField(const std::string& line, size_t pos);
FieldResult DfsField(const std::string& line, size_t pos);
FieldResult DPercentField(const std::string& line, size_t pos);
