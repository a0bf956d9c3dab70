// Texts for a JSON document: strings quoted and escaped, numbers plain.
#pragma once

#include <cstdint>
#include <string>

// text as a JSON string, quotes included, onto the end of out. Valid UTF-8
// is kept as it is; a byte that is not part of a valid UTF-8 sequence (a
// name in a DOS code page) becomes the \u escape of its CP437 character.
// Control characters, quote and backslash are escaped.
void AppendJsonString(std::string& out, const std::string& text);
// n in decimal with a minus where it is negative.
void AppendJsonInteger(std::string& out, int64_t n);
