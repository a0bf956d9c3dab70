// The file that the command line names as the configuration must be a
// regular file: a stream, a device, a FIFO or a directory has no directory
// of its own to take the relative paths from.
#pragma once

#include <string>

// Ends the run with exit code 10 and the reason when path names anything
// but a regular file (after its links); otherwise the name of the file that
// the links lead to, whose directory the relative paths are taken from (a
// name that leads to nothing stays as it is, for the usual message).
std::string TakeGivenConfigurationFile(const std::string& path);
