// Which entries a directory listing keeps for an attribute filter.
#pragma once

#include <cstdint>

// An entry is kept unless it carries one of the attributes hidden, system,
// volume, directory or archive that the filter does not include; read-only
// never excludes an entry. So filter faDirectory keeps directories and
// files without those attributes, faAnyFile keeps everything and
// faAnyFile & ~faDirectory every file.
bool EntryPassesFilter(uint8_t attr, uint8_t filter);
