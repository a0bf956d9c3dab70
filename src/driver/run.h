#pragma once

// Exit codes of failures that no phase handles, and of a report that had
// lines and could not be delivered (the run itself went through).
enum : int { ExitHeapExhausted = 2, ExitUnexpectedFailure = 3, ExitNotDelivered = 30 };

// The whole run, from the banner to the end; returns the exit code.
int RunProgram();
// The product banner and the free-memory line.
void WriteBanner();
void WriteMemoryLine();
