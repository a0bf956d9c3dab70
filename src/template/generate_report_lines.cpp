/*
 * Collects the report's lines in memory, checking for room before each is stored.
 */
#include "driver/memory_guard.h"
#include "template/report_lines.h"

namespace {
std::vector<std::string> Lines;
constexpr size_t MaxReportLine = 255;
}  // namespace

std::vector<std::string>& ReportLines() { return Lines; }

void AddReportLine(const std::string& text) {
  std::string line = text.substr(0, MaxReportLine);
  // 254 characters become 255 with the '\r'; a line already at 255 goes without it.
  if (line.size() < MaxReportLine) line += '\r';
  if (MemoryShort(sizeof(std::string) + line.size()))
    StopOutOfMemory(mpReportLine);
  Lines.push_back(std::move(line));
}
