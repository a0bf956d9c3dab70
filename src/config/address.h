// FidoNet 4D addresses: zone:net/node.point.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct tAddress {
  uint16_t Zone = 0;
  uint16_t Net = 0;
  uint16_t Node = 0;
  uint16_t Point = 0;
};

// The four numbers compared as one word: the queue compares the address
// of every item it counts with that of the entry touched last.
inline bool operator==(const tAddress& a, const tAddress& b) {
  static_assert(sizeof(tAddress) == sizeof(uint64_t), "four 16-bit numbers, no padding");
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}
inline bool operator!=(const tAddress& a, const tAddress& b) { return !(a == b); }

// Zone, then net, node and point as unsigned numbers.
bool AddressBefore(const tAddress& a, const tAddress& b);

std::string AddressText(const tAddress& a);
// AddressText(a) onto the end of out.
void AppendAddressText(std::string& out, const tAddress& a);
// AddressText(a) written backwards to end on; where it starts.
constexpr size_t AddressTextRoom = 23;  // "65535:65535/65535.65535"
char* AddressTextBefore(char* end, const tAddress& a);
bool ParseAddress(const std::string& text, tAddress& a);
void ClearAddress(tAddress& a);
