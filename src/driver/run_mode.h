// How this run was asked to go: a dry run does every phase but writes no
// file; its report goes to standard output and its log to the console.
#pragma once

bool DryRun();
void SetDryRun(bool dryRun);
