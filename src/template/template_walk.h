// The generation loop, the line expander and the block walks call one
// another; this is what they share inside the template engine.
//
// A block's walk does not recurse: an opener pushes an open walk and returns,
// and RunOpenWalks carries every open walk on, innermost first, so blocks
// nest to any depth without taking stack space per level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a walk expands the lines of a body and where it leaves CurrentLine.
struct tWalkForm {
  bool Enabled = true;
  char CheckDrive = 0;           // expand lines only while this drive answers
  bool MovePastClosing = false;  // repeat walk: go on after the closing line
};

enum tBlockKind { bkIf, bkQueue, bkDrive };

// One block whose body is being walked: the walk over its body up to the
// first closing line (or the template's last line), once per pass.
struct tOpenWalk {
  tBlockKind Kind = bkIf;
  tWalkForm Form;
  std::string Probe;   // the text tested for "@END" before the next step
  std::string Opener;  // the opener line, start probe of a repeating walk
  size_t Saved = 0;    // the opener line's place
  bool Enabled = true;  // the opener's own Enabled
  size_t Pass = 0;
  size_t Passes = 1;
  std::string Drives;  // DriveList of a DRVINFOBEGIN block
};

struct tWalkState {
  std::vector<tOpenWalk> Open;  // walks in progress, the innermost last
  int OpenRepeats = 0;          // QUEUEBEGIN and DRVINFOBEGIN among them
  bool LastLineDone = false;    // the template's last line has been expanded
};

tWalkState& WalkState();

void GenerateReport();
// Expands one line and, when it opens a block, walks that block to its end.
void ExpandLine(bool enabled, const std::string& line);
// Expands one line; a block opened on it is left open for RunOpenWalks.
void ExpandLineStep(bool enabled, const std::string& line);
// ExpandLineStep of the line at CurrentLine, noting when that is the last one.
void ExpandCurrentLine(bool enabled);

// Block openers: true when the keyword opened a block (its walk pushed on
// WalkState().Open, to be run by RunOpenWalks, which leaves CurrentLine on
// the line to expand next and HoldLine set); false, with nothing changed,
// when the opener is to be copied as text.
bool RunIfBlock(bool enabled, size_t pos, const std::string& line);
bool RunQueueBlock(bool enabled);
bool RunDriveBlock(bool enabled, size_t pos, const std::string& line);

// QUEUEBEGIN and DRVINFOBEGIN do not nest in one another.
bool RepeatAllowed();
// Pushes the walk and starts its first pass.
void OpenWalk(tOpenWalk walk);
// Carries the open walks on until only `depth` of them remain.
void RunOpenWalks(size_t depth);
