// FidoNet 4D addresses: zone:net/node.point.
#pragma once

#include <cstdint>
#include <string>

struct tAddress {
  uint16_t Zone = 0;
  uint16_t Net = 0;
  uint16_t Node = 0;
  uint16_t Point = 0;
};

inline bool operator==(const tAddress& a, const tAddress& b) {
  return a.Zone == b.Zone && a.Net == b.Net && a.Node == b.Node &&
         a.Point == b.Point;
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
