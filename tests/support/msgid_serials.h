// The MSGID serials in what a run wrote: the process part of a serial (its
// low 11 bits, see report/msgid_serial.h) differs from run to run, the rest
// is the clock's.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Where each serial of bytes begins: after "^AMSGID: ", the address and a blank.
inline std::vector<size_t> MsgIdSerialPlaces(const std::string& bytes) {
  static const std::string Key = "\x01MSGID: ";
  std::vector<size_t> places;
  for (size_t at = bytes.find(Key); at != std::string::npos; at = bytes.find(Key, at + 1)) {
    const size_t blank = bytes.find(' ', at + Key.size());
    if (blank != std::string::npos && blank + 9 <= bytes.size()) places.push_back(blank + 1);
  }
  return places;
}

inline std::vector<std::string> MsgIdSerialsIn(const std::string& bytes) {
  std::vector<std::string> serials;
  for (size_t at : MsgIdSerialPlaces(bytes)) serials.push_back(bytes.substr(at, 8));
  return serials;
}

// bytes with every serial's process part cleared; a serial that is not
// eight capital hexadecimal digits is left as it is, to fail the comparison.
inline std::string WithoutProcessParts(std::string bytes) {
  for (size_t at : MsgIdSerialPlaces(bytes)) {
    const std::string serial = bytes.substr(at, 8);
    if (serial.find_first_not_of("0123456789ABCDEF") != std::string::npos) continue;
    char cleared[9];
    const unsigned value = static_cast<unsigned>(std::stoul(serial, nullptr, 16)) & ~0x7FFu;
    std::snprintf(cleared, sizeof cleared, "%08X", value);
    bytes.replace(at, 8, cleared);
  }
  return bytes;
}
