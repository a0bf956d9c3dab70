// Names of the temporary files that written files grow under before they
// are renamed into place: vnt<process id>-<counter>-<machine>.tmp, so that
// no two live runs ever want the same name and a leftover tells whose it
// was. The machine part tells apart the machines (and, on POSIX, the boots
// and process-id namespaces) whose runs may share a directory, since a
// process id means something only where it was given out.
#pragma once

#include <string>

std::string TemporaryFileName(const std::string& machine, unsigned long processId, unsigned counter);
// The process id of a name exactly as TemporaryFileName makes it for this
// machine; 0 for any other name (another machine's, one that the program
// never makes), which is never taken for a leftover of this machine.
unsigned long ProcessOfTemporaryName(const std::string& name, const std::string& machine);
// A machine part made of any text: lower-case letters and digits as they
// are, every other byte as "_" and two hexadecimal digits, so that two
// different texts never give the same part.
std::string MachinePartOf(const std::string& text);
// The machine part used where a machine cannot be told: its names are
// never taken for leftovers.
inline const std::string UnknownMachine = "unknown";

// Names of one run tried before giving up (a taken one belongs to an
// earlier process of the same id).
constexpr unsigned TemporaryNameTries = 10000;
// A leftover younger than this (in seconds) may belong to a run on another
// machine that shares the directory and is still writing it.
constexpr long long LeftoverAge = 60;
