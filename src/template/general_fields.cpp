#include "template/general_fields.h"

#include "config/address.h"
#include "config/config.h"
#include "config/date_names.h"
#include "driver/log.h"
#include "driver/version.h"
#include "outbound/queue.h"
#include "platform/platform.h"
#include "template/field_layout.h"

FieldResult QueueField(const std::string&, size_t) {
  return Expanded(PadLeft(std::to_string(QueueCount()), 3), 5);
}

FieldResult VersionField(const std::string&, size_t) {
  return Expanded(VersionNumber, 7);
}

FieldResult TimeField(const std::string&, size_t) {
  return Expanded(TimeText(), 4);
}

FieldResult DateField(const std::string&, size_t) {
  const tDateTime now = Platform().LocalNow();
  return Expanded(TwoDigitText(now.Day) + " " + MonthAbbreviation(now.Month) + " " +
                      std::to_string(now.Year),
                  4);
}

FieldResult DayOfWeekField(const std::string&, size_t) {
  return Expanded(WeekdayName(Platform().LocalNow().DayOfWeek % 7), 9);
}

FieldResult MainAkaField(const std::string&, size_t) {
  // The configuration exists throughout the template phase; without it
  // there is no address to show.
  return Expanded(Config ? AddressText(Config->MainAddress) : std::string(), 7);
}
