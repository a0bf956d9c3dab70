#pragma once

#include <string>

// Shows message (when not empty) after the warning prefix, closes the log,
// rings twice and ends the process with code.
[[noreturn]] void FatalError(const std::string& message, int code);
