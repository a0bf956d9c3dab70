/*
 * Builds the queue document by appending to a single string, so each helper must leave the commas
 * and brackets that its caller relies on. QueueJson reads the clock and the UTC offset once, then
 * writes the program's own fields, one object per queue entry, the totals and the drives. The
 * queue is only read here: its order and its totals must be settled beforehand.
 * WriteQueueJsonToStandardOutput sends the finished text in one write.
 */
#include "report/queue_json.h"

#include <cmath>
#include <string_view>

#include "config/config.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/run_mode.h"
#include "driver/version.h"
#include "outbound/queue.h"
#include "platform/build_info.h"
#include "platform/platform.h"
#include "report/json_text.h"
#include "template/entry_age.h"
#include "template/report_generation.h"
#include "template/template_state.h"

namespace {

const char* SortingName(tSortOrder order) {
  switch (order) {
    case soSize: return "SIZE";
    case soNode: return "NODE";
    case soDays: return "DAYS";
    case soDaysSize: return "DAYS&SIZE";
    case soDaysNode: return "DAYS&NODE";
  }
  // Reached only by a value outside the cases above; QueueJson reports the same name when there is
  // no Config.
  return "NODE";
}

// "YYYY-MM-DDThh:mm:ss+hh:mm"
void AppendIsoTime(std::string& out, const tStampParts& t, int offsetMinutes) {
  out += '"';
  // The year goes out in two halves: 1999 as 19 and 99.
  AppendTwoDigits(out, t.Year / 100);
  AppendTwoDigits(out, t.Year % 100);
  out += '-';
  AppendTwoDigits(out, t.Month);
  out += '-';
  AppendTwoDigits(out, t.Day);
  out += 'T';
  AppendTwoDigits(out, t.Hour);
  out += ':';
  AppendTwoDigits(out, t.Minute);
  out += ':';
  AppendTwoDigits(out, t.Second);
  out += offsetMinutes < 0 ? '-' : '+';
  // The sign is already written, so hours and minutes are taken from the magnitude: -210 minutes
  // gives -03:30.
  const unsigned offset = static_cast<unsigned>(offsetMinutes < 0 ? -offsetMinutes : offsetMinutes);
  AppendTwoDigits(out, offset / 60);
  out += ':';
  AppendTwoDigits(out, offset % 60);
  out += '"';
}

void AppendAddress(std::string& out, const tAddress& a) {
  out += "{\"text\":\"";
  AppendAddressText(out, a);
  out += "\",\"zone\":";
  AppendDecimal(out, a.Zone);
  out += ",\"net\":";
  AppendDecimal(out, a.Net);
  out += ",\"node\":";
  AppendDecimal(out, a.Node);
  out += ",\"point\":";
  AppendDecimal(out, a.Point);
  out += '}';
}

void AppendKind(std::string& out, const char* name, int64_t bytes, uint64_t items) {
  // The comma comes first, so the object must already hold a member: the address in an entry, the
  // node count in the totals.
  out += ",\"";
  out += name;
  out += "\":{\"bytes\":";
  AppendJsonInteger(out, bytes);
  out += ",\"items\":";
  AppendDecimal(out, items);
  out += '}';
}

// The three kinds and their sums, of an entry or of the totals.
template <typename tSource>
void AppendKinds(std::string& out, const tSource& s) {
  AppendKind(out, "netmail", s.NetMailSize, s.NetMailCount);
  AppendKind(out, "arcmail", s.ArcMailSize, s.ArcMailCount);
  AppendKind(out, "files", s.FilesSize, s.FilesCount);
  out += ",\"bytes\":";
  AppendJsonInteger(out, s.NetMailSize + s.ArcMailSize + s.FilesSize);
  out += ",\"items\":";
  // Widening the first count makes the whole sum run in 64 bits, whatever the width of the fields.
  AppendDecimal(out, uint64_t(s.NetMailCount) + s.ArcMailCount + s.FilesCount);
}

// The names of the letters set in flags, in the order given.
void AppendFlagNames(std::string& out, std::string_view flags,
                     const char* const (*names)[2], size_t count) {
  out += '[';
  bool first = true;
  for (size_t i = 0; i < count; ++i) {
    // The letter's case counts, and the output follows the table rather than flags: "DC" gives
    // ["crash","direct"].
    if (flags.find(names[i][0][0]) == std::string_view::npos) continue;
    if (!first) out += ',';
    first = false;
    out += '"';
    out += names[i][1];
    out += '"';
  }
  out += ']';
}

// AppendEntry passes the lengths of these two tables as plain numbers, 5 and 2; a new row needs
// its number raised there.
const char* const Flavours[][2] = {
    {"C", "crash"}, {"I", "immediate"}, {"D", "direct"}, {"N", "normal"}, {"H", "hold"}};
const char* const OtherFlags[][2] = {{"R", "request"}, {"b", "busy"}};

// As @PERCENT computes it, with a decimal point: two decimals, rounded half up.
void AppendShare(std::string& out, int64_t bytes, int64_t total) {
  double share = total > 0 ? double(bytes) / double(total) * 100 : 0.0;
  // These limits also keep the cast to long below within range; a share that is not a finite
  // number becomes 0.
  if (!std::isfinite(share) || share < 0) share = 0;
  if (share > 100) share = 100;
  // 2 bytes of 3 give 66.666..., which becomes 6667 hundredths and is printed as 66.67.
  const long hundredths = static_cast<long>(std::floor(share * 100 + 0.5));
  AppendDecimal(out, static_cast<uint64_t>(hundredths / 100));
  out += '.';
  AppendTwoDigits(out, hundredths % 100);
}

void AppendEntry(std::string& out, const tQueueEntry& e, const tDateTime& now,
                 int offset, int64_t total) {
  out += "{\"address\":";
  AppendAddress(out, e.Address);
  AppendKinds(out, e);
  out += ",\"flavours\":";
  AppendFlagNames(out, e.Flags, Flavours, 5);
  out += ",\"flags\":";
  AppendFlagNames(out, e.Flags, OtherFlags, 2);
  out += ",\"oldest\":";
  AppendIsoTime(out, e.Oldest(), offset);
  out += ",\"age_days\":";
  AppendDecimal(out, AgeInDays(e.OldestYear, e.OldestMonth, e.OldestDay, now));
  out += ",\"share_percent\":";
  AppendShare(out, e.TotalSize(), total);
  out += '}';
}

void AppendDrives(std::string& out) {
  out += "\"drives\":[";
  bool first = true;
  for (const char letter : TemplateState().ReportedDrives) {
    int64_t size, free;
    // The call must come first, because size and free hold no value until it succeeds. A drive
    // without usable figures is skipped before its comma is written, which keeps the list well
    // formed.
    if (!Platform().DriveSpace(letter, size, free) || size < 0 || free < 0) continue;
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"letter\":\"";
    out += letter;
    out += "\",\"label\":";
    AppendJsonString(out, Platform().DriveLabel(letter));
    out += ",\"file_system\":";
    AppendJsonString(out, Platform().DriveFileSystem(letter));
    out += ",\"size\":";
    AppendJsonInteger(out, size);
    out += ",\"free\":";
    AppendJsonInteger(out, free);
    out += '}';
  }
  // If first is still true, no drive was written and the array closes as [].
  out += first ? "]" : "\n]";
}

// The banner's platform tag without its parentheses: "WinNT", "OS/2".
std::string PlatformName() {
  // Trailing blanks must go first, or the last character would not be the parenthesis; the size
  // test then keeps front and back off an empty tag.
  std::string tag = TrimRightText(Build().PlatformTag);
  if (tag.size() >= 2 && tag.front() == '(' && tag.back() == ')') tag = tag.substr(1, tag.size() - 2);
  return tag;
}

}  // namespace

std::string QueueJson() {
  const tDateTime now = Platform().LocalNow();
  const int offset = Platform().UtcOffsetMinutes();
  const tQueue& queue = Queue();
  std::string out;
  // Room for a typical document, to avoid repeated regrowth; a longer text still fits, as the
  // string grows.
  out.reserve(1024 + queue.Entries.size() * 480);
  out += "{\n\"program\":";
  AppendJsonString(out, JsonProgramName());
  out += ",\n\"version\":";
  AppendJsonString(out, VersionNumber);
  out += ",\n\"platform\":";
  AppendJsonString(out, PlatformName());
  out += ",\n\"main_address\":";
  // Without a Config the member is still written, from a default address, so the document keeps
  // its shape.
  AppendAddress(out, Config ? Config->MainAddress : tAddress());
  out += ",\n\"time\":";
  AppendIsoTime(out, StampPartsOf(now), offset);
  out += ",\n\"sorting\":";
  AppendJsonString(out, SortingName(Config ? Config->Sorting : soNode));
  out += ",\n\"queue\":[";
  // Every entry's share is measured against this one sum of the whole queue.
  const int64_t total = queue.Totals.TotalSize;
  for (size_t i = 0; i < queue.Entries.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    AppendEntry(out, queue.Entries[i], now, offset, total);
  }
  out += queue.Entries.empty() ? "]" : "\n]";
  out += ",\n\"totals\":{\"nodes\":";
  AppendDecimal(out, queue.Count());
  AppendKinds(out, queue.Totals);
  out += "},\n";
  AppendDrives(out);
  out += "\n}\n";
  return out;
}

bool WriteQueueJsonToStandardOutput() {
  // Released before anything is written, so the lines are gone even when the output fails.
  ReportLines().clear();
  const std::string text = QueueJson();
  if (Platform().WriteStream(stOutput, text.data(), text.size())) return true;
  LogLine("\x10 Can't write report to standard output", 0);
  return false;
}
