// Devices of a test's own, so that no test writes to the machine's devices
// (a fault that replaced a device with a file would replace the test's).
#pragma once

#include <string>

// A pseudo-terminal of the test's own: Path names its terminal side (under
// /dev/pts, where nothing but terminals can be made; a device node of it
// elsewhere does not open). Bytes reach it unchanged (raw mode) and are
// read back from the other side.
class tTestTerminal {
 public:
  tTestTerminal();
  ~tTestTerminal();
  tTestTerminal(const tTestTerminal&) = delete;
  tTestTerminal& operator=(const tTestTerminal&) = delete;
  bool Ok() const { return Master >= 0; }
  const std::string& Path() const { return Name; }
  // What has reached the terminal since the last call.
  std::string Received();

 private:
  int Master = -1, Terminal = -1;
  std::string Name;
};

// A character device at path with the numbers of another (as /dev/full,
// 1 7); false when it cannot be made (only root can).
bool MakeDeviceLike(const std::string& path, const std::string& model);
