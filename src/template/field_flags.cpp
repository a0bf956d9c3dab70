#include "template/fields_handlers.h"

namespace {

bool IsCrashClass(char c) { return c == 'C' || c == 'D' || c == 'I'; }

// Position 1 to 8 of the flags; a space where the text is short.
char FlagAt(const std::string& flags, size_t position) {
  return position <= flags.size() ? flags[position - 1] : ' ';
}

}  // namespace

std::string FlavourSummary(const std::string& flags) {
  std::string summary;
  for (size_t position = 8; position >= 2; --position) {
    const char c = FlagAt(flags, position);
    if (c == ' ') continue;
    if (summary.empty()) {
      summary = std::string(1, c);
    } else if (IsCrashClass(c) && IsCrashClass(summary[0])) {
      // Only the strongest: immediate before crash before direct.
      if (summary[0] == 'D' || (summary[0] == 'C' && c == 'I')) summary[0] = c;
    } else {
      summary = std::string(1, c) + summary;
    }
  }
  if (summary.size() < 5) summary = std::string(5 - summary.size(), ' ') + summary;
  return summary + FlagAt(flags, 1);
}

// No current entry: blanks, as many as the entry's flags would fill.
FieldResult FlagsField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  return Expanded(entry ? entry->Flags : std::string(8, ' '), 5);
}

FieldResult PFlagsField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  return Expanded(entry ? FlavourSummary(entry->Flags) : std::string(6, ' '), 6);
}
