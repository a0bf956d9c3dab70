/*
 * Appends JSON values to the caller's string without clearing it. A text is walked once: from 0x80
 * up, a valid UTF-8 sequence is copied whole and a stray byte is escaped through CP437, while
 * ASCII is handled byte by byte.
 */
#include "report/json_text.h"

#include "config/text.h"
#include "platform/cp437.h"

namespace {

void AppendEscape(std::string& out, unsigned code) {
  static const char Hex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(code >> shift) & 0xF];
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence of two or more bytes at text[i],
// or 0: no overlong form, no surrogate, nothing beyond U+10FFFF.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  size_t length;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F would
    // be a surrogate.
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Tested before text[i + 1] is read; a sequence cut off by the end counts as invalid.
  if (i + length > text.size()) return 0;
  const unsigned char second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  return length;
}

}  // namespace

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = Utf8SequenceAt(text, i);
      if (length == 0) {
        AppendEscape(out, Cp437Character(c));
        // Only this byte is consumed, since the next one may start a valid sequence.
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    ++i;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void AppendJsonInteger(std::string& out, int64_t n) {
  if (n < 0) {
    out += '-';
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude int64_t
    // cannot hold; -5 gives 5.
    AppendDecimal(out, ~static_cast<uint64_t>(n) + 1);
  } else {
    AppendDecimal(out, static_cast<uint64_t>(n));
  }
}
