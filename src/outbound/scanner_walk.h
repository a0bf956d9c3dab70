// The walk over the outbound directories, shared by the scanner's files.
#pragma once

#include <string>

#include "outbound/scanner_listing.h"

// The zone directories of the BinkleyTerm-style outbound BSO.
void ScanZoneDirectories();
// The zone of a zone directory's name (its extension, or DEFZONE without
// one); false, with a log line, for an extension that is no zone.
bool ZoneFromDirectory(const std::string& base, const std::string& name);
// An outbound directory (dir ends in a delimiter).
void AnalyzeDirectory(const std::string& dir);
// A point directory or node directory: its files, no subdirectories.
void AnalyzeNodeDirectory(const std::string& dir);
void AnalyzeEntry(const std::string& dir, const tDirEntry& entry);
