// The characters of the CP437 code page, in which the program's own texts
// and the names of a DOS-era outbound are written.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character that CP437 shows for byte: the glyphs of the
// control bytes included (0x10 is U+25BA, 0x7F U+2302), 0x00 as a space.
uint16_t Cp437Character(unsigned char byte);

// The UTF-8 form of a character of the Basic Multilingual Plane onto the
// end of out.
void AppendUtf8(std::string& out, uint16_t character);
