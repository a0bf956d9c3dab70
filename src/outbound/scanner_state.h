// What the outbound scanner knows while it walks the directories. One
// process-wide record; ResetScannerState (scanner.h) gives a fresh one.
#pragma once

#include <string>

#include "config/address.h"

struct tScannerState {
  // 1 while the entries of an outbound directory are analysed, 2 inside a
  // point or node directory, 0 otherwise; picks the decoding of hex names.
  int ScanDepth = 0;
  // True while a flavour directory or filebox is analysed.
  bool InNodeDirectory = false;
  // The address decoded last: every item of the current entry goes to it.
  tAddress DecodedAddress;
  // The zone of the current zone directory, or the node of the last
  // 8-hex-digit node name (the node of a point directory).
  tAddress LastNodeAddress;
  // The flag text handed to the queue with the current entry's items.
  std::string CurrentFlags;
};

tScannerState& ScannerState();
