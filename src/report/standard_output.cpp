/*
 * Joins the report lines into one buffer and hands it over in a single write; the lines are
 * released even when that write fails.
 */
#include "report/standard_output.h"

#include "driver/log.h"
#include "platform/platform.h"
#include "template/report_generation.h"

bool WriteReportToStandardOutput() {
  std::string text;
  for (std::string_view line : ReportLines()) {
    text.append(line.data(), line.size());
    text += '\n';
  }
  ReportLines().clear();
  if (Platform().WriteStream(stOutput, text.data(), text.size())) return true;
  LogLine("\x10 Can't write report to standard output", 0);
  return false;
}
