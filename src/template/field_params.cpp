/*
 * Reads a field's parameter list from left to right, by offsets from its "@". ParseLayoutParams
 * checks the alignment, then the optional kinds, separator and unit that the shape asks for, and
 * last the width; each part leaves the offset where the next begins. ParseLimitAndFill handles the
 * shorter limit and fill list. Both return false at the first mismatch, when the output may
 * already be partly filled, so it is meaningful only after true.
 */
#include "template/field_params.h"

size_t tFieldLine::Find(char c, size_t from) const {
  for (size_t offset = from; Has(offset); ++offset)
    if (At(offset) == c) return offset;
  return NoOffset;
}

std::string tFieldLine::Text(size_t from, size_t to) const {
  if (to <= from) return std::string();
  return Line.substr(Index(from), to - from);
}


namespace {

bool ParseAlignment(char c, bool& alignRight) {
  if (c == 'R' || c == 'r') { alignRight = true; return true; }
  if (c == 'L' || c == 'l') { alignRight = false; return true; }
  return false;
}

bool ParseUnit(char c, tNumberUnit& unit) {
  switch (c) {
    case 'B': case 'b': unit = nfBytes; return true;
    case 'K': case 'k': unit = nfKilobytes; return true;
    case 'M': case 'm': unit = nfMegabytes; return true;
    default: return false;
  }
}

// Counted once here rather than at every expansion of the field.
bool ParseKinds(const std::string& text, tKindCounts& kinds) {
  // Repeated letters are accepted and counted: "NNA" gives NetMail 2 and ArcMail 1, so SumOfKinds
  // adds the net mail value twice.
  if (text.empty() || text.size() > 3) return false;
  kinds = tKindCounts();
  for (char kind : UpCaseText(text)) {
    if (kind == 'N') {
      ++kinds.NetMail;
    } else if (kind == 'A') {
      ++kinds.ArcMail;
    } else if (kind == 'F') {
      ++kinds.Files;
    } else {
      return false;
    }
  }
  return true;
}

// From the comma before S: S, its comma, U and the comma after U. Leaves
// next on the first character of W.
bool ParseSeparatorAndUnit(const tFieldLine& field, size_t comma,
                           tLayoutParams& params, size_t& next) {
  size_t unitAt;
  // This form is tried first so that a comma can itself be the separator: in ",,,K," the second
  // comma is S. In ",,K," the character two places on is the unit, so S is empty.
  if (field.Is(comma + 2, ',')) {
    params.Separator = std::string(1, field.At(comma + 1));
    unitAt = comma + 3;
  } else if (field.Is(comma + 1, ',')) {
    params.Separator.clear();
    unitAt = comma + 2;
  } else {
    return false;
  }
  if (!field.Has(unitAt) || !ParseUnit(field.At(unitAt), params.Unit)) return false;
  if (!field.Is(unitAt + 1, ',')) return false;
  next = unitAt + 2;
  return true;
}

}  // namespace

bool ParseLayoutParams(const tFieldLine& field, size_t nameLength,
                       tParamShape shape, tLayoutParams& params) {
  // The "@" is offset 0, so a four-letter name has its "(" at offset 5.
  const size_t open = nameLength + 1;
  if (!field.Is(open, '(')) return false;
  if (!field.Has(open + 1) || !ParseAlignment(field.At(open + 1), params.AlignRight))
    return false;
  if (!field.Is(open + 2, ',')) return false;
  size_t next = open + 3;

  if (shape & psKinds) {
    const size_t comma = field.Find(',', next);
    if (comma == tFieldLine::NoOffset) return false;
    if (!ParseKinds(field.Text(next, comma), params.Kinds)) return false;
    next = comma + 1;
  }
  if (shape & psUnit) {
    // The character before next is the comma after A or after K, whichever came last.
    if (!ParseSeparatorAndUnit(field, next - 1, params, next)) return false;
  }

  // The search starts at the width, so a ")" used as the separator is not taken for the end of the
  // list.
  const size_t close = field.Find(')', next);
  if (close == tFieldLine::NoOffset) return false;
  if (!ParsePlainDecimal(field.Text(next, close), params.Width)) return false;
  // A valid width has at most 11 characters, so the offset fits easily.
  params.Consumed = static_cast<uint8_t>(close);
  return true;
}

bool ParseLimitAndFill(const tFieldLine& field, size_t open, size_t maxDigits,
                       tLimitAndFill& params) {
  if (!field.Is(open, '(')) return false;
  size_t comma = tFieldLine::NoOffset;
  // The nearest comma ends N: with maxDigits 2, "(5,,)" gives limit 5 and a comma as the fill,
  // which is taken by its place and may be any character.
  for (size_t digits = 1; digits <= maxDigits; ++digits) {
    if (field.Is(open + 1 + digits, ',')) {
      comma = open + 1 + digits;
      break;
    }
  }
  if (comma == tFieldLine::NoOffset) return false;
  if (!ParsePlainDecimal(field.Text(open + 1, comma), params.Limit)) return false;
  if (!field.Has(comma + 1) || !field.Is(comma + 2, ')')) return false;
  params.Fill = field.At(comma + 1);
  params.Close = comma + 2;
  return true;
}
