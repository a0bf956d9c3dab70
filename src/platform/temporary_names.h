// Names of the temporary files that written files grow under before they
// are renamed into place: vnt<process id>-<counter>.tmp, so that no two
// live runs ever want the same name and a leftover tells whose it was.
#pragma once

#include <string>

std::string TemporaryFileName(unsigned long processId, unsigned counter);
// The process id of a temporary file's name, 0 for any other name.
unsigned long ProcessOfTemporaryName(const std::string& name);

// Names of one run tried before giving up (a taken one belongs to an
// earlier process of the same id).
constexpr unsigned TemporaryNameTries = 10000;
// A leftover younger than this (in seconds) may belong to a run on another
// machine that shares the directory and is still writing it.
constexpr long long LeftoverAge = 60;
