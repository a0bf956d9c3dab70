// Coloured console output. Inside a text, the byte 0x00 followed by an
// attribute byte switches the colour of what follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A colour escape for attribute a, to be put into a text.
std::string ColourEscape(uint8_t a);
// Escape with attribute 0x06, three spaces, 0x10, one space.
std::string WarningPrefix();

void ResetConsole();  // TextAttribute := 0x07
uint8_t TextAttribute();
void SetTextColor(uint8_t c);
void SetTextBackground(uint8_t c);
// The bytes of a console text, escapes included, past which it is cut.
constexpr size_t MaxConsoleText = 255;
void WriteColoured(const std::string& text);
// A line that begins with the warning prefix is a warning line.
void WriteColouredLine(const std::string& text);
// The program's own BEL characters, which go with the warning lines.
void RingBell(size_t count);
