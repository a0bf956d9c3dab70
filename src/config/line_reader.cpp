#include "config/line_reader.h"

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

tLineReader::tResult tLineReader::ReadLine(std::string& line, size_t keep) {
  line.clear();
  int c = NextByte();
  if (c == -2) return lrError;
  if (c == -1 || c == 0x1A) {
    AtEnd = true;
    Position = Filled;
    return lrEnd;
  }
  for (;;) {
    if (c == -2) return lrError;
    if (c == -1) return lrLine;
    if (c == 0x1A) {  // ends the file; the line before it still counts
      AtEnd = true;
      Position = Filled;
      return lrLine;
    }
    if (c == '\n') return lrLine;
    if (c == '\r') {
      if (Position == Filled && !AtEnd) {
        const int next = NextByte();
        if (next == -2) return lrError;
        if (next >= 0 && next != '\n') --Position;  // put it back
      } else if (Position < Filled && Buffer[Position] == '\n') {
        ++Position;
      }
      return lrLine;
    }
    if (line.size() < keep) line += static_cast<char>(c);
    c = NextByte();
  }
}

void tLineReader::Close() {
  if (File) File->Close();
  File.reset();
}
