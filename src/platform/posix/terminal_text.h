// The console and the log on this host: CP437 bytes as UTF-8, and
// attributes as ANSI colours for a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string Cp437ToUtf8(const char* data, size_t size);
std::string SgrOfAttribute(uint8_t attribute);
