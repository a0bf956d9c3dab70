#include "template/expansion.h"

#include "config/text.h"
#include "template/blocks.h"
#include "template/fields.h"
#include "template/report_generation.h"
#include "template/template_state.h"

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

namespace {
constexpr size_t MaxOut = 255;

void Append(std::string& out, const std::string& text) {
  if (out.size() < MaxOut) out.append(text, 0, MaxOut - out.size());
}
void Append(std::string& out, char c) {
  if (out.size() < MaxOut) out += c;
}
}  // namespace

void ExpandLine(bool enabled, const std::string& line) {
  const size_t depth = WalkState().Open.size();
  ExpandLineStep(enabled, line);
  RunOpenWalks(depth);
}

// Positions are 1-based as in the keyword and field contracts.
void ExpandLineStep(bool enabled, const std::string& line) {
  std::string out;
  bool outputWanted = enabled;
  std::string upper;
  for (size_t p = 1; p <= line.size(); ++p) {
    const char c = line[p - 1];
    if (c != '@') {
      Append(out, c);
      continue;
    }
    if (upper.empty()) upper = UpCaseText(line);
    const tKeyword kw = RecogniseKeyword(upper, p);
    bool opened = false;
    switch (kw) {
      case kwNone:
        Append(out, '@');
        break;
      case kwEnd:
        outputWanted = false;
        break;
      case kwIf:
        opened = RunIfBlock(enabled, p, line);
        break;
      case kwDrvInfoBegin:
        opened = RunDriveBlock(enabled, p, line);
        break;
      case kwQueueBegin:
        opened = RunQueueBlock(enabled);
        break;
      default: {
        // In a skipped region the field is still measured, so that a block
        // keyword later on the line is found exactly as in an output region.
        const FieldResult f = ExpandField(kw, line, p);
        if (f.Ok) {
          Append(out, f.Text);
          p += f.Consumed;
        } else {
          Append(out, '@');
        }
        break;
      }
    }
    // A block opener's line yields nothing, and the rest of it is not read:
    // a second block keyword there would start from where the first block
    // will leave the template.
    if (opened) return;
    if (kw == kwIf || kw == kwDrvInfoBegin || kw == kwQueueBegin) {
      // Not a block: the keyword is text, and the line is output again even
      // after an END before it.
      outputWanted = enabled;
      Append(out, '@');
    }
  }
  if (outputWanted) AddReportLine(out);
}

void ExpandCurrentLine(bool enabled) {
  tTemplateState& s = TemplateState();
  if (s.CurrentLine + 1 == s.Lines.size()) WalkState().LastLineDone = true;
  ExpandLineStep(enabled, s.Lines[s.CurrentLine]);
}
