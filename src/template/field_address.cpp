/*
 * Expands the NODE field for the current queue entry. The parameters are read first, so a bad list
 * is malformed even with no entry, and a missing entry gives blanks in the width.
 */
#include "config/address.h"
#include "template/fields_handlers.h"
#include "template/fields_layout.h"
#include "template/fields_params.h"

// "@NODE(" A "," W ")": the entry's address aligned to W.
FieldResult NodeField(const std::string& line, size_t pos) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 4, psWidth, params)) return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  const std::string text = entry ? AddressText(entry->Address) : std::string();
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
}
