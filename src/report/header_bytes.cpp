/*
 * Writes fields into a buffer that must already be long enough, as neither function grows it or
 * checks offsets.
 */
#include "report/header_bytes.h"

void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t value) {
  buffer[offset] = uint8_t(value & 0xFF);
  buffer[offset + 1] = uint8_t(value >> 8);
}

void PutText(std::vector<uint8_t>& buffer, size_t offset, const std::string& text,
             size_t capacity) {
  for (size_t i = 0; i < text.size() && i < capacity; ++i)
    buffer[offset + i] = uint8_t(text[i]);
}
