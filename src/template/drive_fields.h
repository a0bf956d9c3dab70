// The drive fields of a DRVINFOBEGIN block: each reads the block's current
// drive and queries it anew. Before the first block there is no current
// drive: the fields then yield blanks in their own layout, as they do for a
// value whose query fails at that moment.
#pragma once

#include "template/fields.h"

void DLetterField(const tFieldSpec& field, std::string& out);
void DSizeField(const tFieldSpec& field, std::string& out);
void DFreeField(const tFieldSpec& field, std::string& out);
void DLabelField(const tFieldSpec& field, std::string& out);
void DfsField(const tFieldSpec& field, std::string& out);
void DPercentField(const tFieldSpec& field, std::string& out);
