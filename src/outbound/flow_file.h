// Flow files (?LO) and list files: one file name per line, each counted
// for the node that the flow file belongs to.
#pragma once

#include <string>

// Counts the files that fileName lists for ScannerState().DecodedAddress,
// with flagText. A file that cannot be opened is passed over silently. The
// file is opened under listedName when one is given: the spelling that the
// listing gave, which may differ from fileName in letter case.
void ReadFlowFile(const std::string& fileName, const std::string& flagText,
                  const std::string& listedName = std::string());
