// Fields: each "@" keyword that is not a block expands to a text of its
// own. Handlers only read: the queue cursor's entry, the queue totals, the
// configuration, the clock and the current drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "template/expansion.h"

struct FieldResult {
  bool Ok = false;
  std::string Text;      // at most 255 characters; empty when not Ok
  uint8_t Consumed = 0;  // characters from the "@" to the field's last one
};

// line as written (not upper-cased); pos the 1-based place of its "@".
// kw is a field keyword (not END, IF, QUEUEBEGIN or DRVINFOBEGIN).
FieldResult ExpandField(tKeyword kw, const std::string& line, size_t pos);

// One handler per field keyword, each called with the line as written and
// the 1-based place of the field's "@".
using tFieldHandler = FieldResult (*)(const std::string& line, size_t pos);

FieldResult Expanded(const std::string& text, size_t consumed);
FieldResult Malformed();
