/*
 * Classifies the path through the platform, turns each refused kind into a reason for the fatal
 * message, and otherwise hands back a name to open.
 */
#include "config/given_config_file.h"

#include "config/config.h"
#include "driver/fatal.h"
#include "platform/platform.h"

namespace {
const char* ProblemOf(tEntryKind kind) {
  switch (kind) {
    case tEntryKind::Directory: return "a directory, not a file";
    case tEntryKind::Existing: return "not a regular file (a device, a FIFO or a stream)";
    case tEntryKind::Untrusted: return "a symbolic link of another user, not followed";
    case tEntryKind::File:
    case tEntryKind::Missing: break;
  }
  // Null means no objection; a missing file gets it too, so its own name is returned.
  return nullptr;
}
}  // namespace

std::string TakeGivenConfigurationFile(const std::string& path) {
  std::string resolved;
  const tEntryKind kind = Platform().ResolveEntry(path, resolved);
  if (const char* problem = ProblemOf(kind))
    FatalError("Can't found configuration file " + path + ": " + problem, pcCantOpen);
  return kind == tEntryKind::File ? resolved : path;
}
