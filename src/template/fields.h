// Fields: each "@" keyword that is not a block expands to a text of its
// own. A field is read from its line once (which field, its parameters and
// how many characters it takes: the same at every expansion of the line)
// and then expanded as often as the line is. Handlers only read: the queue
// cursor's entry, the queue totals, the configuration, the clock and the
// current drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "template/expansion.h"
#include "template/field_layout.h"
#include "template/field_params.h"
#include "template/line_text.h"

struct FieldResult {
  bool Ok = false;
  std::string Text;      // at most 255 characters; empty when not Ok
  uint8_t Consumed = 0;  // characters from the "@" to the field's last one
};

struct tFieldSpec;
// One handler per field keyword, each appending its text to out.
using tFieldHandler = void (*)(const tFieldSpec& field, tLineText& out);

// A field as read from its line: its handler and parameters.
struct tFieldSpec {
  tFieldHandler Handler = nullptr;
  tLayoutParams Layout;  // the aligned fields
  tLimitAndFill Limit;   // FDAYS and CDAYTIME
  uint8_t Consumed = 0;  // characters from the "@" to the field's last one
};

// line as written (not upper-cased); pos the 1-based place of its "@".
// False when kw is not a field keyword (END, IF, QUEUEBEGIN, DRVINFOBEGIN)
// or the text at pos is not a well-formed field.
bool ReadField(tKeyword kw, const std::string& line, size_t pos, tFieldSpec& field);
// Appends the field's text, at most 255 characters, to out. Inline: the
// report expands the fields of a line per queue entry.
inline void AppendField(const tFieldSpec& field, tLineText& out) {
  if (field.Handler == nullptr) return;
  const size_t start = out.size();
  field.Handler(field, out);
  out.CutTo(start + FieldTextLimit);
}

// ReadField and AppendField in one: the field's text, or not Ok.
FieldResult ExpandField(tKeyword kw, const std::string& line, size_t pos);
