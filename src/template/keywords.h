// Template keywords in the order in which recognition tries them.
#pragma once

#include <cstddef>
#include <string>

enum tKeyword {
  kwNone,
  kwEnd, kwIf, kwQueue, kwVersion, kwTime, kwDate, kwDayOfWeek, kwMainAka,
  kwQueueBegin, kwNode, kwMSize, kwTSize, kwPercent, kwFlags, kwFDays,
  kwCDays, kwFromDay, kwCDayTime, kwPFlags, kwDrvInfoBegin, kwDLetter,
  kwDSize, kwDFree, kwDLabel, kwCFiles, kwTFiles, kwDfs, kwDPercent,
};

// upperLine is the whole line upper-cased; pos is the 1-based place of "@".
tKeyword RecogniseKeyword(const std::string& upperLine, size_t pos);
