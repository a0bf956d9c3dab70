// The memory checks of the OS/2 program: before certain records are created
// it makes sure that more memory is available than the record needs, and
// otherwise stops with exit code 1. The Win32 program makes no such check.
#pragma once

#include <cstddef>

enum tMemoryPoint {
  mpConfigRecord,  // the configuration record, right after the file was opened
  mpDirEntry,      // one directory listing entry
  mpQueueEntry,    // one queue entry
  mpTemplateLine,  // one template line while the template is read
  mpReportLine,    // one report line
};

// True when this build checks memory and no more than size bytes are left.
bool MemoryShort(size_t size);
// Logs, releases and ends the run as the given point requires (exit code 1).
// A caller holding an open file closes it first.
[[noreturn]] void StopOutOfMemory(tMemoryPoint point);
