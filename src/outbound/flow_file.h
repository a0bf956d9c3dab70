// Flow files (?LO) and list files: one file name per line, each counted
// for the node that the flow file belongs to.
#pragma once

#include <string>

// Counts the files that the flow file dir + name (name upper-cased) lists
// for ScannerState().DecodedAddress, with flagText. A file that has
// vanished is passed over silently; one that is there but cannot be opened
// or read is told. The file is opened as listed, as
// listedDir + listedName (listedDir is dir as its parent's listing spells
// it): of two names that differ in case only, each is read, not one of
// them twice.
void ReadFlowFile(const std::string& dir, const std::string& listedDir, const std::string& name,
                  const std::string& listedName, const std::string& flagText);
