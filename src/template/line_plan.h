// A template line read once for all its expansions: the runs of text that
// are copied, the fields with their parameters, the END keywords and the
// block keywords, in the order in which expansion meets them. What a line
// holds depends on its text alone; what it expands to is made anew each
// time from the plan.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "template/expansion.h"
#include "template/fields.h"

enum tLineStepKind {
  lsText,   // characters copied from the line
  lsField,  // a well-formed field
  lsEnd,    // "@END": the line is not output
  lsBlock,  // IF, QUEUEBEGIN or DRVINFOBEGIN: a block, or else text
};

struct tLineStep {
  tLineStepKind Kind = lsText;
  size_t From = 0;            // lsText: 0-based place of the first character
  size_t Length = 0;          // lsText: how many characters
  size_t Pos = 0;             // lsBlock: the 1-based place of its "@"
  tKeyword Keyword = kwNone;  // lsBlock
  tFieldSpec Field;           // lsField
};

struct tLinePlan {
  std::string Line;   // the text the plan was read from
  bool Read = false;  // by ReadLinePlan
  std::vector<tLineStep> Steps;
};

void ReadLinePlan(const std::string& line, tLinePlan& plan);
