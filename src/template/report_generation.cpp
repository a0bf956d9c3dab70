#include "template/report_generation.h"

#include <algorithm>
#include <cstring>

#include "config/text.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "outbound/sort.h"
#include "template/blocks.h"
#include "template/expansion.h"
#include "template/template_state.h"

void GenerateReport() {
  SumQueue();
  LogLine("Generating report", 0);
  tTemplateState& s = TemplateState();
  WalkState() = tWalkState();
  s.HoldLine = false;
  if (s.Lines.empty()) return;  // an empty template gives an empty report

  s.CurrentLine = 0;
  while (s.CurrentLine + 1 < s.Lines.size()) {
    s.HoldLine = false;
    ExpandCurrentLine(true);
    RunOpenWalks(0);  // a block opened on that line
    if (!s.HoldLine) ++s.CurrentLine;
  }
  // The last line is expanded here unless a block has already taken it in:
  // a block without its closing line runs to the end of the template, and
  // its last line must not come out once more.
  if (!WalkState().LastLineDone) {
    ExpandCurrentLine(true);
    RunOpenWalks(0);
  }
}

namespace {
tReportLines Lines;
constexpr size_t MaxReportLine = 255;
}  // namespace

tReportLines& ReportLines() { return Lines; }

void AddReportLine(const std::string& text) { AddReportLine(text.data(), text.size()); }

void AddReportLine(const char* text, size_t length) {
  char line[MaxReportLine];
  const size_t kept = std::min(length, MaxReportLine);
  std::memcpy(line, text, kept);
  // A full line has no room for its carriage return.
  const size_t size = kept < MaxReportLine ? kept + 1 : kept;
  line[size - 1] = kept < MaxReportLine ? '\r' : line[size - 1];
  if (MemoryShort(sizeof(std::string) + size)) StopOutOfMemory(mpReportLine);
  Lines.Add(std::string_view(line, size));
}
