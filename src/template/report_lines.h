// The generated report: lines of at most 255 characters, each normally
// ending with a carriage return. Filled by the template engine, written and
// released by the report writer.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& ReportLines();
void AddReportLine(const std::string& text);
