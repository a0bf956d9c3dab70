#include "config/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "config/text.h"

namespace {

// The first line end ('\n', '\r' or 0x1A) from p on, or end: eight bytes
// at a time while a word holds none of them.
const char* LineEndFrom(const char* p, const char* end) {
  constexpr uint64_t ones = 0x0101010101010101ull;
  constexpr uint64_t highs = 0x8080808080808080ull;
  // Every line end is below a blank: only a word with such a byte is
  // looked at for the three.
  const auto control = [](uint64_t w) { return (w - ones * ' ') & ~w & highs; };
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (control(w) && (WordHoldsByte(w, '\n') | WordHoldsByte(w, '\r') | WordHoldsByte(w, 0x1A))) break;
    p += 8;
  }
  while (p < end && *p != '\n' && *p != '\r' && *p != 0x1A) ++p;
  return p;
}

}  // namespace

tLineReader::tLineReader(std::unique_ptr<tFile> file) : File(std::move(file)) {}

int tLineReader::NextByte() {
  if (Position == Filled) {
    if (AtEnd || Error || !File) return -1;
    Filled = File->Read(Buffer, sizeof Buffer);
    Position = 0;
    if (Filled < 0) {
      Filled = 0;
      Error = true;
      return -2;
    }
    if (Filled == 0) {
      AtEnd = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(Buffer[Position++]);
}

// Bytes up to the next line end are taken from the buffer a run at a time.
void tLineReader::NoteDropped(const char* begin, const char* end, bool first) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (first) LastDropped.InWord = !blank(*begin) && *begin != ';';
  for (const char* p = begin; p < end && !DroppedComment && !LastDropped.Text; ++p) {
    if (*p == ';')
      DroppedComment = true;
    else if (!blank(*p))
      LastDropped.Text = true;
  }
}

tLineReader::tResult tLineReader::ReadLine(std::string& line, size_t keep) {
  line.clear();
  LastDropped = tDropped();
  DroppedComment = false;
  bool dropping = false;
  bool started = false;  // a byte of this line (or its end) has been read
  for (;;) {
    if (Position == Filled) {
      const int c = NextByte();
      if (c == -2) return lrError;
      if (c == -1) {
        if (started) return lrLine;
        AtEnd = true;
        Position = Filled;
        return lrEnd;
      }
      --Position;  // looked at with the rest of the buffer below
    }
    const char* const begin = Buffer + Position;
    const char* const end = Buffer + Filled;
    const char* p = LineEndFrom(begin, end);
    if (p > begin) {
      started = true;
      const size_t taken = std::min(static_cast<size_t>(p - begin), keep - std::min(keep, line.size()));
      line.append(begin, taken);
      if (begin + taken < p) {
        NoteDropped(begin + taken, p, !dropping);
        dropping = true;
      }
    }
    Position = p - Buffer;
    if (p == end) continue;
    const char c = *p;
    ++Position;
    if (c == 0x1A) {  // ends the file; a line before it still counts
      AtEnd = true;
      Position = Filled;
      return started ? lrLine : lrEnd;
    }
    if (c == '\r') {
      if (Position == Filled && !AtEnd) {
        const int next = NextByte();
        if (next == -2) return lrError;
        if (next >= 0 && next != '\n') --Position;  // put it back
      } else if (Position < Filled && Buffer[Position] == '\n') {
        ++Position;
      }
    }
    return lrLine;
  }
}

void tLineReader::Close() {
  if (File) File->Close();
  File.reset();
}
