#include "template/keywords.h"

namespace {
struct tKeywordName {
  tKeyword Keyword;
  const char* Name;
};

// The order in which recognition tries the names; the last match wins, so
// QUEUEBEGIN, which comes after QUEUE, is never read as QUEUE + "BEGIN".
const tKeywordName KeywordNames[] = {
    {kwEnd, "END"},           {kwIf, "IF"},
    {kwQueue, "QUEUE"},       {kwVersion, "VERSION"},
    {kwTime, "TIME"},         {kwDate, "DATE"},
    {kwDayOfWeek, "DAYOFWEEK"}, {kwMainAka, "MAINAKA"},
    {kwQueueBegin, "QUEUEBEGIN"}, {kwNode, "NODE"},
    {kwMSize, "MSIZE"},       {kwTSize, "TSIZE"},
    {kwPercent, "PERCENT"},   {kwFlags, "FLAGS"},
    {kwFDays, "FDAYS"},       {kwCDays, "CDAYS"},
    {kwFromDay, "FROMDAY"},   {kwCDayTime, "CDAYTIME"},
    {kwPFlags, "PFLAGS"},     {kwDrvInfoBegin, "DRVINFOBEGIN"},
    {kwDLetter, "DLETTER"},   {kwDSize, "DSIZE"},
    {kwDFree, "DFREE"},       {kwDLabel, "DLABEL"},
    {kwCFiles, "CFILES"},     {kwTFiles, "TFILES"},
    {kwDfs, "DFS"},           {kwDPercent, "DPERCENT"},
};
}  // namespace

tKeyword RecogniseKeyword(const std::string& upperLine, size_t pos) {
  // pos is 1-based, so upperLine[pos] is the first character after the "@".
  if (pos == 0 || upperLine.size() < pos + 2) return kwNone;
  tKeyword found = kwNone;
  const char first = upperLine[pos];
  for (const tKeywordName& k : KeywordNames) {
    if (k.Name[0] == first &&
        upperLine.compare(pos, std::char_traits<char>::length(k.Name), k.Name) == 0)
      found = k.Keyword;
  }
  return found;
}
