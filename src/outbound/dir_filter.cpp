/*
 * Rejects an entry when masking leaves an excluding attribute bit that filter lacks.
 */
#include "outbound/dir_filter.h"

#include "platform/platform.h"

bool EntryPassesFilter(uint8_t attr, uint8_t filter) {
  const uint8_t excluding = faHidden | faSysFile | faVolumeId | faDirectory |
                            faArchive;
  return (attr & excluding & ~filter) == 0;
}
