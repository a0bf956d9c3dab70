// Field handlers: each expands one "@" field of a template line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "template/keywords.h"

struct FieldResult {
  bool Ok = false;
  std::string Text;      // at most 255 characters; empty when not Ok
  uint8_t Consumed = 0;  // characters from the "@" to the field's last one
};

// line as written (not upper-cased); pos the 1-based place of its "@".
// kw is a field keyword (not END, IF, QUEUEBEGIN or DRVINFOBEGIN).
FieldResult ExpandField(tKeyword kw, const std::string& line, size_t pos);
