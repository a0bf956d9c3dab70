#include "template/queue_fields.h"

#include <cmath>

#include "config/address.h"
#include "config/text.h"
#include "platform/platform.h"
#include "template/entry_age.h"
#include "template/field_layout.h"
#include "template/field_params.h"

const tQueueEntry* CurrentQueueEntry() {
  tQueue& queue = Queue();
  return queue.HasCursor() ? &queue.Current() : nullptr;
}

// "@NODE(" A "," W ")": the entry's address aligned to W.
void NodeField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  char text[AddressTextRoom];
  char* const end = text + sizeof text;
  const char* const first = entry ? AddressTextBefore(end, entry->Address) : end;
  AppendAligned(out, first, static_cast<size_t>(end - first), field.Layout.AlignRight,
                field.Layout.Width);
}

namespace {

// The values of the three mail kinds that a kinds text selects from.
struct tKindValues {
  uint64_t NetMail = 0, ArcMail = 0, Files = 0;
};

// Of an entry or of the queue's totals. Sizes are taken unsigned: they are
// byte counts, far from wrapping, and repeated kind letters must not make
// the sum undefined.
template <typename tSource>
tKindValues SizesOf(const tSource& source) {
  return {uint64_t(source.NetMailSize), uint64_t(source.ArcMailSize),
          uint64_t(source.FilesSize)};
}
template <typename tSource>
tKindValues CountsOf(const tSource& source) {
  return {source.NetMailCount, source.ArcMailCount, source.FilesCount};
}

// "(" A "," K "," [S "," U ","] W ")": the sum of the selected values
// aligned to W, in unit U with S between digit groups for the size fields
// (withUnit), in plain decimal for the count fields. Without values (no
// current entry) the field is blank in its width.
void KindsSumField(const tLayoutParams& params, bool withUnit,
                   const tKindValues* values, tLineText& out) {
  char text[NumberTextRoom];
  char* const end = text + sizeof text;
  const char* first = end;
  if (values) {
    const uint64_t sum =
        SumOfKinds<uint64_t>(params.Kinds, values->NetMail, values->ArcMail, values->Files);
    static const std::string NoSeparator;
    first = NumberTextBefore(end, withUnit ? params.Unit : nfBytes,
                             withUnit ? params.Separator : NoSeparator,
                             static_cast<int64_t>(sum));
    if (first == nullptr) {  // beyond the signed range, or a longer separator
      const size_t start = out.size();
      if (withUnit) {
        out += FormatNumber64(params.Unit, params.Separator, static_cast<int64_t>(sum));
      } else {
        AppendDecimal(out, sum);
      }
      AlignAppended(out, start, params.AlignRight, params.Width);
      return;
    }
  }
  AppendAligned(out, first, static_cast<size_t>(end - first), params.AlignRight,
                params.Width);
}

// The share in per cent with two decimals, rounded half up, at least
// "0.00"; a share outside 0 to 100000 per cent (only when the totals do not
// belong to the queue) is held at that range.
std::string ShareText(double share) {
  if (!std::isfinite(share) || share < 0) share = 0;
  if (share > 100000) share = 100000;
  const long hundredths = static_cast<long>(std::floor(share * 100 + 0.5));
  return std::to_string(hundredths / 100) + "." + TwoDigitText(hundredths % 100);
}

}  // namespace

void MSizeField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  const tKindValues sizes = entry ? SizesOf(*entry) : tKindValues();
  KindsSumField(field.Layout, true, entry ? &sizes : nullptr, out);
}

void TSizeField(const tFieldSpec& field, tLineText& out) {
  const tKindValues sizes = SizesOf(Queue().Totals);
  KindsSumField(field.Layout, true, &sizes, out);
}

// The entry's share of the queue's total size: six characters with a
// decimal comma, such as "100,00", " 45,68" or "  5,50". An empty total
// (a queue of flags and empty items only) gives every entry "  0,00"; no
// current entry gives six blanks.
void PercentField(const tFieldSpec&, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) {
    out.append(6, ' ');
    return;
  }
  const int64_t total = Queue().Totals.TotalSize;
  const double share =
      total > 0 ? double(entry->TotalSize()) / double(total) * 100 : 0.0;
  std::string text = PadLeft(ShareText(share), 6);
  text[text.find('.')] = ',';
  out += text;
}

namespace {

bool IsCrashClass(char c) { return c == 'C' || c == 'D' || c == 'I'; }

// Position 1 to 8 of the flags; a space where the text is short.
char FlagAt(const std::string& flags, size_t position) {
  return position <= flags.size() ? flags[position - 1] : ' ';
}

}  // namespace

std::string FlavourSummary(const std::string& flags) {
  std::string summary;
  for (size_t position = 8; position >= 2; --position) {
    const char c = FlagAt(flags, position);
    if (c == ' ') continue;
    if (summary.empty()) {
      summary = std::string(1, c);
    } else if (IsCrashClass(c) && IsCrashClass(summary[0])) {
      // Only the strongest: immediate before crash before direct.
      if (summary[0] == 'D' || (summary[0] == 'C' && c == 'I')) summary[0] = c;
    } else {
      summary = std::string(1, c) + summary;
    }
  }
  if (summary.size() < 5) summary = std::string(5 - summary.size(), ' ') + summary;
  return summary + FlagAt(flags, 1);
}

// No current entry: blanks, as many as the entry's flags would fill.
void FlagsField(const tFieldSpec&, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (entry) {
    out += entry->Flags;
  } else {
    out.append(8, ' ');
  }
}

void PFlagsField(const tFieldSpec&, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (entry) {
    out += FlavourSummary(entry->Flags);
  } else {
    out.append(6, ' ');
  }
}

namespace {

uint8_t EntryAgeInDays(const tQueueEntry& entry) {
  return AgeInDays(entry.OldestYear, entry.OldestMonth, entry.OldestDay,
                   Platform().LocalNow());
}

}  // namespace

// "@FDAYS(" N "," C ")": the age in days when it is at most N (N above 90
// counts as 90), C otherwise; always two characters.
void FDaysField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) {
    out += "  ";
    return;
  }
  const int32_t limit = field.Limit.Limit > 90 ? 90 : field.Limit.Limit;
  const uint8_t age = EntryAgeInDays(*entry);
  const std::string text = age <= limit ? std::to_string(age) : std::string(1, field.Limit.Fill);
  out += PadLeft(text, 2);
}

// "@CDAYS(" A "," W ")": the age in days padded to W, never cut.
void CDaysField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  const std::string text = entry ? std::to_string(EntryAgeInDays(*entry)) : std::string();
  AppendPadded(out, text, field.Layout.AlignRight, field.Layout.Width);
}

// "@FROMDAY": the oldest date as DD-MM-YYYY; ten blanks without an entry.
void FromDayField(const tFieldSpec&, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) {
    out.append(10, ' ');
    return;
  }
  const unsigned day = entry->OldestDay, month = entry->OldestMonth, year = entry->OldestYear;
  if (day > 99 || month > 99 || year < 1000 || year > 9999) {
    AppendTwoDigits(out, day);
    out += '-';
    AppendTwoDigits(out, month);
    out += '-';
    AppendDecimal(out, year);
    return;
  }
  // The usual date, put together and appended at once.
  const char text[10] = {
      char('0' + day / 10),         char('0' + day % 10),        '-',
      char('0' + month / 10),       char('0' + month % 10),      '-',
      char('0' + year / 1000),      char('0' + year / 100 % 10), char('0' + year / 10 % 10),
      char('0' + year % 10)};
  out.append(text, sizeof text);
}

// "@CDAYTIME(" N "," C ")": C (or a blank when the age is under N days),
// the days right-aligned in four and "-" (five blanks for 0 days), then
// hours and minutes as HH:MM; always 11 characters.
void CDayTimeField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) {
    out.append(11, ' ');
    return;
  }
  const tAge age = AgeDaysHoursMinutes(entry->OldestYear, entry->OldestMonth,
                                       entry->OldestDay, entry->OldestHour,
                                       entry->OldestMinute, Platform().LocalNow());
  out += age.Days >= field.Limit.Limit ? field.Limit.Fill : ' ';
  if (age.Days != 0) {
    out += PadLeft(std::to_string(age.Days), 4);
    out += '-';
  } else {
    out.append(5, ' ');
  }
  AppendTwoDigits(out, age.Hours);
  out += ':';
  AppendTwoDigits(out, age.Minutes);
}

void CFilesField(const tFieldSpec& field, tLineText& out) {
  const tQueueEntry* entry = CurrentQueueEntry();
  const tKindValues counts = entry ? CountsOf(*entry) : tKindValues();
  KindsSumField(field.Layout, false, entry ? &counts : nullptr, out);
}

void TFilesField(const tFieldSpec& field, tLineText& out) {
  const tKindValues counts = CountsOf(Queue().Totals);
  KindsSumField(field.Layout, false, &counts, out);
}
