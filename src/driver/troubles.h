// Troubles that hide mail from the report, or the run's own record: a
// configured directory that does not exist, a directory or file of the
// outbound that cannot be read, a log that cannot be kept. The run goes on
// and ends with ExitTroubles instead of 0.
#pragma once

#include <string>

enum : int { ExitTroubles = 31 };

// A level-0 log line, and the same text as a warning on the console
// unless the log is the console; each text is shown once per run.
void TellTrouble(const std::string& text);
// "Path of directory PATH not found".
void TellMissingDirectory(const std::string& path);
// 0x10 "Can't read NAME: REASON", for a directory that cannot be listed or
// a file that cannot be opened or read.
void TellUnreadable(const std::string& name, const std::string& reason);
// A trouble that has told itself (the log's own lines).
void NoteTrouble();
bool TroublesMet();
void ResetTroubles();
