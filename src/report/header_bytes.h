// Little-endian fields of the fixed binary headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t value);
// The characters of text, at most capacity of them, without a terminator;
// the bytes after them keep their value (0 in a fresh header).
void PutText(std::vector<uint8_t>& buffer, size_t offset, const std::string& text,
             size_t capacity);
