#include "platform/posix/terminal_text.h"

#include "platform/cp437.h"

// The text of one line: a CR or LF inside it is "?", so that no name can
// start a line of its own; TAB stays; every other byte below 0x20 and every
// byte from 0x7F on is its CP437 glyph, so that the result is always valid
// UTF-8 and no byte of a name found on disk (ESC above all) can drive a
// terminal.
std::string Cp437ToUtf8(const char* data, size_t size) {
  std::string r;
  r.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == '\r' || c == '\n')
      r += '?';
    else if ((c < 0x20 && c != '\t') || c >= 0x7F)
      AppendUtf8(r, Cp437Character(c));
    else
      r += static_cast<char>(c);
  }
  return r;
}

std::string SgrOfAttribute(uint8_t attribute) {
  // PC palette order (blue, green, cyan, red ...) to ANSI order (red, green ...).
  static const int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
  std::string sgr = "\x1b[0;";
  sgr += std::to_string((foreground & 0x08 ? 90 : 30) + Ansi[foreground & 0x07]);
  sgr += ";" + std::to_string(40 + Ansi[background]) + "m";
  return sgr;
}
