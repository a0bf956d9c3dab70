// The drive fields of a DRVINFOBEGIN block: each reads the block's current
// drive and queries it anew. Before the first block there is no current
// drive: the fields then yield blanks in their own layout, as they do for a
// value whose query fails at that moment.
#pragma once

#include "template/fields.h"

void DLetterField(const tFieldSpec& field, tLineText& out);
void DSizeField(const tFieldSpec& field, tLineText& out);
void DFreeField(const tFieldSpec& field, tLineText& out);
void DLabelField(const tFieldSpec& field, tLineText& out);
void DfsField(const tFieldSpec& field, tLineText& out);
void DPercentField(const tFieldSpec& field, tLineText& out);
