/*
 * Appends texts that do not depend on the current queue entry; ReadField picks these handlers, and
 * AppendField calls them and cuts the result.
 */
#include "template/general_fields.h"

#include "config/address.h"
#include "config/config.h"
#include "config/date_names.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/version.h"
#include "outbound/queue.h"
#include "platform/platform.h"
#include "template/field_layout.h"

void QueueField(const tFieldSpec&, tLineText& out) {
  out += PadLeft(std::to_string(QueueCount()), 3);
}

void VersionField(const tFieldSpec&, tLineText& out) { out += VersionNumber; }

void TimeField(const tFieldSpec&, tLineText& out) { out += TimeText(); }

void DateField(const tFieldSpec&, tLineText& out) {
  // One clock reading serves day, month and year, so midnight between two calls cannot mix dates.
  const tDateTime now = Platform().LocalNow();
  AppendTwoDigits(out, now.Day);
  out += ' ';
  out += MonthAbbreviation(now.Month);
  out += ' ';
  AppendDecimal(out, now.Year);
}

void DayOfWeekField(const tFieldSpec&, tLineText& out) {
  // The remainder makes a DayOfWeek of 7 name the same day as 0.
  out += WeekdayName(Platform().LocalNow().DayOfWeek % 7);
}

void MainAkaField(const tFieldSpec&, tLineText& out) {
  // The configuration exists throughout the template phase; without it
  // there is no address to show.
  if (!Config) return;
  out += AddressText(Config->MainAddress);
}
