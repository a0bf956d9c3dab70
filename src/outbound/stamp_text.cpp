// Date-time texts of the log lines: 07:05:04  09/11/1999.
#include "config/text.h"
#include "outbound/file_stamp.h"
#include "outbound/queue.h"

std::string StampText(uint16_t year, uint16_t month, uint16_t day,
                      uint16_t hour, uint16_t minute, uint16_t second) {
  return TwoDigitText(hour) + ":" + TwoDigitText(minute) + ":" + TwoDigitText(second) +
         "  " + TwoDigitText(day) + "/" + TwoDigitText(month) + "/" +
         DecimalText(year);
}

// A stamp that is no calendar date-time is shown as its fields decode
// (00:00:00  00/00/1980 for a zero stamp): the text only goes to the log.
std::string FileStampText(uint32_t stamp) {
  const tStampParts p = DecodeStamp(stamp);
  return StampText(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}
