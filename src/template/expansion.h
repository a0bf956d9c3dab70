// Expanding one template line: keyword recognition after each "@", fields
// replaced by their text, block openers handed to their walks.
#pragma once

#include <cstddef>
#include <string>

struct tLinePlan;

// Template keywords in the order in which recognition tries them.
enum tKeyword {
  kwNone,
  kwEnd, kwIf, kwQueue, kwVersion, kwTime, kwDate, kwDayOfWeek, kwMainAka,
  kwQueueBegin, kwNode, kwMSize, kwTSize, kwPercent, kwFlags, kwFDays,
  kwCDays, kwFromDay, kwCDayTime, kwPFlags, kwDrvInfoBegin, kwDLetter,
  kwDSize, kwDFree, kwDLabel, kwCFiles, kwTFiles, kwDfs, kwDPercent,
};

// upperLine is the whole line upper-cased; pos is the 1-based place of "@".
tKeyword RecogniseKeyword(const std::string& upperLine, size_t pos);

// Expands line into a report line; with enabled false (a skipped region)
// nothing is output, but block openers are still walked to their end.
void ExpandLine(bool enabled, const std::string& line);
// Expands one line; a block opened on it is left open for RunOpenWalks.
void ExpandLineStep(bool enabled, const std::string& line);
// ExpandLineStep of a line already read into its plan.
void ExpandLinePlan(bool enabled, const tLinePlan& plan);
// ExpandLineStep of the line at CurrentLine, noting when that is the last one.
void ExpandCurrentLine(bool enabled);
