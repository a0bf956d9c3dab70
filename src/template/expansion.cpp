#include "template/expansion.h"

#include <algorithm>

#include "template/blocks.h"
#include "template/fields.h"
#include "template/line_plan.h"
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

void Append(tLineText& out, const std::string& text, size_t from, size_t length) {
  if (out.size() < MaxOut) out.append(text.data() + from, std::min(length, MaxOut - out.size()));
}
void Append(tLineText& out, char c) {
  if (out.size() < MaxOut) out += c;
}

bool OpenBlock(tKeyword kw, bool enabled, size_t pos, const std::string& line) {
  switch (kw) {
    case kwIf: return RunIfBlock(enabled, pos, line);
    case kwDrvInfoBegin: return RunDriveBlock(enabled, pos, line);
    case kwQueueBegin: return RunQueueBlock(enabled);
    default: return false;
  }
}

// The plan of the template line at index, read when the line is first
// expanded; reading a template drops the plans of the one before.
const tLinePlan& PlanOfLine(size_t index) {
  tTemplateState& s = TemplateState();
  if (s.Plans.size() < s.Lines.size()) s.Plans.resize(s.Lines.size());
  tLinePlan& plan = s.Plans[index];
  if (!plan.Read) ReadLinePlan(s.Lines[index], plan);
  return plan;
}
}  // namespace

void ExpandLine(bool enabled, const std::string& line) {
  const size_t depth = WalkState().Open.size();
  ExpandLineStep(enabled, line);
  RunOpenWalks(depth);
}

void ExpandLineStep(bool enabled, const std::string& line) {
  tLinePlan plan;
  ReadLinePlan(line, plan);
  ExpandLinePlan(enabled, plan);
}

void ExpandLinePlan(bool enabled, const tLinePlan& plan) {
  // No line is expanded while another one is: a block opener only starts
  // its walk, which goes on after this line.
  tLineText& out = TemplateState().LineText;
  out.clear();
  bool outputWanted = enabled;
  for (const tLineStep& step : plan.Steps) {
    switch (step.Kind) {
      case lsText:
        Append(out, plan.Line, step.From, step.Length);
        break;
      case lsField:
        // In a skipped region the field is still expanded, just as in an
        // output region; only the line is not output.
        AppendField(step.Field, out);
        out.CutTo(MaxOut);
        break;
      case lsEnd:
        outputWanted = false;
        break;
      case lsBlock:
        // A block opener's line yields nothing, and the rest of it is not
        // read: a second block keyword there would start from where the
        // first block will leave the template.
        if (OpenBlock(step.Keyword, enabled, step.Pos, plan.Line)) return;
        // Not a block: the keyword is text, and the line is output again
        // even after an END before it.
        outputWanted = enabled;
        Append(out, '@');
        break;
    }
  }
  if (outputWanted) AddReportLine(out.data(), out.size());
}

void ExpandCurrentLine(bool enabled) {
  tTemplateState& s = TemplateState();
  if (s.CurrentLine + 1 == s.Lines.size()) WalkState().LastLineDone = true;
  ExpandLinePlan(enabled, PlanOfLine(s.CurrentLine));
}
