// Reads a text file line by line as the host's line-oriented files need:
// a line ends at CR LF, CR alone or LF alone; the byte 0x1A ends the file.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

class tLineReader {
 public:
  // Takes over an open file.
  explicit tLineReader(std::unique_ptr<tFile> file);
  enum tResult { lrLine, lrEnd, lrError };
  // The next line without its end. Only the first keep characters of a line
  // are kept; the rest is read and dropped.
  tResult ReadLine(std::string& line, size_t keep = 255);
  // What the last line lost to keep: whether its first dropped byte
  // continues the last kept word (neither blank nor ";"), and whether any
  // dropped byte before a ";" is not blank.
  struct tDropped {
    bool InWord = false;
    bool Text = false;
  };
  const tDropped& Dropped() const { return LastDropped; }
  void Close();

 private:
  int NextByte();  // -1 at the end, -2 on an error
  void NoteDropped(const char* begin, const char* end, bool first);
  tDropped LastDropped;
  bool DroppedComment = false;  // a ";" among the dropped bytes so far
  std::unique_ptr<tFile> File;
  char Buffer[8192];
  long Filled = 0;
  long Position = 0;
  bool AtEnd = false;
  bool Error = false;
};
