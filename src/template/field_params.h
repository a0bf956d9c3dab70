// Reading the parameter lists of template fields. Positions are offsets from
// the field's "@" (the "@" itself is offset 0); a position past the end of
// the line holds no character and matches nothing that a rule looks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/text.h"

class tFieldLine {
 public:
  // line as written; pos the 1-based place of the "@".
  tFieldLine(const std::string& line, size_t pos) : Line(line), Pos(pos) {}

  bool Has(size_t offset) const { return Index(offset) < Line.size(); }
  bool Is(size_t offset, char c) const { return Has(offset) && At(offset) == c; }
  char At(size_t offset) const { return Line[Index(offset)]; }  // needs Has
  // The first offset at or after from that holds c; NoOffset when none.
  size_t Find(char c, size_t from) const;
  // The characters of the offsets from .. to - 1 (both within the line).
  std::string Text(size_t from, size_t to) const;

  static constexpr size_t NoOffset = static_cast<size_t>(-1);

 private:
  size_t Index(size_t offset) const { return Pos - 1 + offset; }
  const std::string& Line;
  size_t Pos;
};


// The layout parameters of the aligned fields:
//   "(" A "," [K ","] [S "," U ","] W ")"
// K the mail kinds (NODE, CDAYS have none), S and U the separator and unit
// of the size fields.
// How often a kinds text names each mail kind.
struct tKindCounts {
  uint8_t NetMail = 0, ArcMail = 0, Files = 0;
};

struct tLayoutParams {
  bool AlignRight = false;
  tKindCounts Kinds;      // one to three letters of N, A, F in all
  std::string Separator;  // empty or one character
  tNumberUnit Unit = nfBytes;
  int32_t Width = 0;
  uint8_t Consumed = 0;   // offset of the closing ")"
};

enum tParamShape {
  psWidth = 0,          // "(" A "," W ")"
  psKinds = 1,          // with K
  psUnit = 2,           // with S and U
  psKindsUnit = 3,      // with K, S and U
};

// nameLength is the length of the keyword after the "@".
bool ParseLayoutParams(const tFieldLine& field, size_t nameLength,
                       tParamShape shape, tLayoutParams& params);

// The parameters of FDAYS and CDAYTIME: "(" N "," C ")".
struct tLimitAndFill {
  int32_t Limit = 0;
  char Fill = ' ';
  size_t Close = 0;  // offset of the ")"
};

// With the "(" at offset open and N of one to maxDigits characters,
// whichever is followed first by ",".
bool ParseLimitAndFill(const tFieldLine& field, size_t open, size_t maxDigits,
                       tLimitAndFill& params);

// The sum that a kinds text selects: each letter adds its own value once.
template <typename tValue>
tValue SumOfKinds(const tKindCounts& kinds, tValue netMail, tValue arcMail,
                  tValue files) {
  return netMail * kinds.NetMail + arcMail * kinds.ArcMail + files * kinds.Files;
}
