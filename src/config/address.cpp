#include "config/address.h"

#include "config/text.h"

bool AddressBefore(const tAddress& a, const tAddress& b) {
  if (a.Zone != b.Zone) return a.Zone < b.Zone;
  if (a.Net != b.Net) return a.Net < b.Net;
  if (a.Node != b.Node) return a.Node < b.Node;
  return a.Point < b.Point;
}

std::string AddressText(const tAddress& a) {
  std::string text;
  AppendAddressText(text, a);
  return text;
}

void AppendAddressText(std::string& out, const tAddress& a) {
  AppendDecimal(out, a.Zone);
  out += ':';
  AppendDecimal(out, a.Net);
  out += '/';
  AppendDecimal(out, a.Node);
  out += '.';
  AppendDecimal(out, a.Point);
}

void ClearAddress(tAddress& a) { a = tAddress(); }

bool ParseAddress(const std::string& text, tAddress& a) {
  if (text.empty()) return false;
  ClearAddress(a);
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const size_t slash = text.find('/', colon + 1);
  if (slash == std::string::npos) return false;
  const size_t dot = text.find('.', slash + 1);
  if (dot == std::string::npos) return false;
  a.Zone = static_cast<uint16_t>(ReadNumber(text.substr(0, colon)));
  a.Net = static_cast<uint16_t>(ReadNumber(text.substr(colon + 1, slash - colon - 1)));
  a.Node = static_cast<uint16_t>(ReadNumber(text.substr(slash + 1, dot - slash - 1)));
  a.Point = static_cast<uint16_t>(ReadNumber(text.substr(dot + 1)));
  return true;
}
