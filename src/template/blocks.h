// The template's blocks: IF, QUEUEBEGIN and DRVINFOBEGIN, and the walk of a
// block's body up to its closing line.
//
// A block's walk does not recurse: an opener pushes an open walk and returns,
// and RunOpenWalks carries every open walk on, innermost first, so blocks
// nest to any depth without taking stack space per level.
#pragma once

#include <cstddef>
#include <string>

#include "template/template_state.h"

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
