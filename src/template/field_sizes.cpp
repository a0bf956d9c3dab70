#include <cmath>

#include "config/text.h"
#include "template/fields_handlers.h"
#include "template/fields_layout.h"
#include "template/fields_params.h"

namespace {

// "(" A "," K "," S "," U "," W ")" after a five-letter name: the sum of the
// selected sizes in unit U with S between digit groups, aligned to W.
// Without sizes (no current entry) the field is blank in its width.
FieldResult FormatSizeField(const std::string& line, size_t pos,
                            const int64_t* sizes) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 5, psKindsUnit, params)) return Malformed();
  std::string text;
  if (sizes) {
    // Summed unsigned: the sizes are byte counts, far from wrapping, and
    // repeated kind letters must not make the sum undefined.
    const uint64_t sum = SumOfKinds<uint64_t>(params.Kinds, uint64_t(sizes[0]),
                                              uint64_t(sizes[1]), uint64_t(sizes[2]));
    text = FormatNumber64(params.Unit, params.Separator, static_cast<int64_t>(sum));
  }
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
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

FieldResult MSizeField(const std::string& line, size_t pos) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return FormatSizeField(line, pos, nullptr);
  const int64_t sizes[3] = {entry->NetMailSize, entry->ArcMailSize, entry->FilesSize};
  return FormatSizeField(line, pos, sizes);
}

FieldResult TSizeField(const std::string& line, size_t pos) {
  const tQueueTotals& totals = Queue().Totals;
  const int64_t sizes[3] = {totals.NetMailSize, totals.ArcMailSize, totals.FilesSize};
  return FormatSizeField(line, pos, sizes);
}

// The entry's share of the queue's total size: six characters with a
// decimal comma, such as "100,00", " 45,68" or "  5,50". An empty total
// (a queue of flags and empty items only) gives every entry "  0,00"; no
// current entry gives six blanks.
FieldResult PercentField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded(std::string(6, ' '), 7);
  const int64_t total = Queue().Totals.TotalSize;
  const double share =
      total > 0 ? double(entry->TotalSize()) / double(total) * 100 : 0.0;
  std::string text = PadLeft(ShareText(share), 6);
  text[text.find('.')] = ',';
  return Expanded(text, 7);
}
