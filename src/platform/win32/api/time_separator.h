// The time separator of the regional settings, read once at start-up with
// GetLocaleInfoA (LOCALE_STIME). Kept free of system headers so that the
// decision can be checked on any host.
#pragma once

// The separator of an answer of length characters (the count that
// GetLocaleInfoA returns, its closing null included; 0 when the call
// failed): the answer's first character, or ":" when there is none.
inline char TimeSeparatorOf(const char* answer, int length) {
  return length > 1 && answer != nullptr && answer[0] != '\0' ? answer[0] : ':';
}
