#pragma once

// Exit codes of failures that no phase handles.
enum : int { ExitHeapExhausted = 2, ExitUnexpectedFailure = 3 };

// The whole run, from the banner to the end; returns the exit code.
int RunProgram();
// The product banner and the free-memory line.
void WriteBanner();
void WriteMemoryLine();
