// The template's blocks: IF, QUEUEBEGIN and DRVINFOBEGIN, and the walk of a
// block's body up to its closing line.
#pragma once

#include <cstddef>
#include <string>

// Blocks open at the same time (each nested opener is one level of the
// walk's recursion); an opener beyond this depth is copied as text.
constexpr int MaxOpenBlocks = 100;

// Block openers: true when the keyword opened a block whose body has been
// walked (CurrentLine left on the line to expand next, HoldLine set); false,
// with nothing changed, when the opener is to be copied as text.
bool RunIfBlock(bool enabled, size_t pos, const std::string& line);
bool RunQueueBlock(bool enabled);
bool RunDriveBlock(bool enabled, size_t pos, const std::string& line);

// How a walk expands the lines of a body and where it leaves CurrentLine.
struct tWalkForm {
  bool Enabled = true;
  char CheckDrive = 0;           // expand lines only while this drive answers
  bool MovePastClosing = false;  // repeat walk: go on after the closing line
};

// Walks the body after the opener line at CurrentLine up to the first
// closing line, or to the template's last line when there is none.
void WalkBody(const std::string& startProbe, const tWalkForm& form);

// Counts one open block for its lifetime; Allowed() tells whether it may open.
class tOpenBlock {
 public:
  explicit tOpenBlock(bool repeat);
  ~tOpenBlock();
  tOpenBlock(const tOpenBlock&) = delete;
  tOpenBlock& operator=(const tOpenBlock&) = delete;
  static bool Allowed(bool repeat);

 private:
  bool Repeat;
};
