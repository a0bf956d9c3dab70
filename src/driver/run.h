#pragma once

// The whole run, from the banner to the end; returns the exit code.
int RunProgram();
// The product banner and the free-memory line.
void WriteBanner();
void WriteMemoryLine();
