// Generating the report: the template's lines expanded in order into the
// report's lines. The lines are at most 255 characters, each normally
// ending with a carriage return; written and released by the report writer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Sums the queue, then expands the template from its first line.
void GenerateReport();

std::vector<std::string>& ReportLines();
void AddReportLine(const std::string& text);
// The line as its first length characters at text.
void AddReportLine(const char* text, size_t length);
