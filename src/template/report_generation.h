// Generating the report: the template's lines expanded in order into the
// report's lines. The lines are at most 255 characters, each normally
// ending with a carriage return; written and released by the report writer.
#pragma once

#include <cstddef>
#include <string>

#include "template/report_lines.h"

// Sums the queue, then expands the template from its first line.
void GenerateReport();

tReportLines& ReportLines();
void AddReportLine(const std::string& text);
// The line as its first length characters at text.
void AddReportLine(const char* text, size_t length);
