#include "template/fields_handlers.h"
#include "template/fields_layout.h"
#include "template/fields_params.h"

namespace {

// "(" A "," K "," W ")" after a six-letter name: the sum of the selected
// counts in plain decimal, aligned to W. Without counts (no current entry)
// the field is blank in its width.
FieldResult FormatCountField(const std::string& line, size_t pos,
                             const uint64_t* counts) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 6, psKinds, params)) return Malformed();
  std::string text;
  if (counts) {
    const uint64_t sum = SumOfKinds<uint64_t>(params.Kinds, counts[0], counts[1], counts[2]);
    text = std::to_string(sum);
  }
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
}

}  // namespace

FieldResult CFilesField(const std::string& line, size_t pos) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return FormatCountField(line, pos, nullptr);
  const uint64_t counts[3] = {entry->NetMailCount, entry->ArcMailCount, entry->FilesCount};
  return FormatCountField(line, pos, counts);
}

FieldResult TFilesField(const std::string& line, size_t pos) {
  const tQueueTotals& totals = Queue().Totals;
  const uint64_t counts[3] = {totals.NetMailCount, totals.ArcMailCount, totals.FilesCount};
  return FormatCountField(line, pos, counts);
}
