/*
 * Builds the machine's tag once per process: the boot id and the namespace number come from /proc,
 * and if either is empty the host name stands in, then UnknownMachine.
 */
#include "platform/posix/machine_tag.h"

#include <unistd.h>

#include <climits>
#include <fstream>

#include "platform/temporary_names.h"

namespace {

std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string line, digits;
  std::getline(in, line);
  for (const char c : line)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) digits += c;
  // The id's dashes were dropped above, leaving 32 digits; an unreadable file gives none, and so
  // an empty id.
  return digits.size() == 32 ? digits : "";
}

// The number of "pid:[4026531836]".
std::string ProcessNamespace() {
  char link[64];
  const ssize_t n = readlink("/proc/self/ns/pid", link, sizeof link - 1);
  if (n <= 0) return "";
  std::string digits;
  for (ssize_t i = 0; i < n; ++i)
    if (link[i] >= '0' && link[i] <= '9') digits += link[i];
  return digits;
}

std::string ReadMachinePart() {
  const std::string boot = BootId(), space = ProcessNamespace();
  if (!boot.empty() && !space.empty()) return "b" + boot + "p" + space;
  char host[HOST_NAME_MAX + 1] = {};
  // The zeroed buffer's last byte is never written, so a truncated name still ends.
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return "h" + MachinePartOf(host);
  return UnknownMachine;
}

}  // namespace

const std::string& PosixMachinePart() {
  static const std::string part = ReadMachinePart();
  return part;
}
