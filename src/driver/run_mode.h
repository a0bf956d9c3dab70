// How this run was asked to go: a dry run does every phase but writes no
// file; its report goes to standard output and its log to the console. A
// JSON run is a dry run whose standard output is the queue as a JSON
// document instead of the report.
#pragma once

#include <string>

bool DryRun();
void SetDryRun(bool dryRun);

bool JsonOutput();
// programName is the program's name as the document gives it.
void SetJsonOutput(bool json, const std::string& programName = std::string());
const std::string& JsonProgramName();
