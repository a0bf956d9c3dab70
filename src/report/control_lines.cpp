/*
 * Builds FidoNet control lines as text, each ended by a carriage return. The address forms nest:
 * four parts extend three, which extend two. INTL leaves out the points, which FMPT and TOPT
 * carry.
 */
#include "report/control_lines.h"

#include "config/text.h"
#include "driver/version.h"
#include "platform/build_info.h"
#include "report/message_date.h"

std::string TwoPartAddress(const tAddress& a) {
  return DecimalText(a.Net) + "/" + DecimalText(a.Node);
}

std::string ThreePartAddress(const tAddress& a) {
  return DecimalText(a.Zone) + ":" + TwoPartAddress(a);
}

std::string FourPartAddress(const tAddress& a) {
  return ThreePartAddress(a) + "." + DecimalText(a.Point);
}

std::string IntlLine(const tAddress& to, const tAddress& from) {
  return "\x01INTL " + ThreePartAddress(to) + " " + ThreePartAddress(from) + "\r";
}

std::string MsgIdLine(const tAddress& from, const std::string& serial) {
  return "\x01MSGID: " + FourPartAddress(from) + " " + serial + "\r";
}

std::string FmptLine(const tAddress& from) {
  // The literal is split because F is a hex digit and would be read as part of the \x01 escape.
  // Point 0 gives no line.
  return from.Point == 0 ? "" : "\x01" "FMPT " + DecimalText(from.Point) + "\r";
}

std::string ToptLine(const tAddress& to) {
  return to.Point == 0 ? "" : "\x01TOPT " + DecimalText(to.Point) + "\r";
}

std::string ProgramLine() {
  return std::string("\x01Program:") + ProductName + Build().PlatformTag +
         VersionText + VersionSuffix + "\r";
}

std::string AreaLine(const std::string& tag) { return "AREA:" + UpCaseText(tag) + "\r"; }

// The leading carriage return puts the dashes at the start of a line even when the text before has
// no line end.
std::string TearLine() { return "\r---\r"; }

std::string OriginLine(const std::string& origin, const tAddress& from) {
  const std::string address = "(" + FourPartAddress(from) + ")";
  std::string text = origin;
  // The frame takes 11 characters before the text and a space after it. With a 15-character
  // address the limit is 52: 11 + 52 + 1 + 15 = 79.
  if (11 + text.size() + address.size() > 77) text = CutText(text, 67 - address.size());
  return " * Origin: " + text + " " + address + "\r";
}

std::string SeenByLine(const tAddress& from) { return "SEEN-BY: " + TwoPartAddress(from) + "\r"; }

std::string PathLine(const tAddress& from) { return "\x01PATH: " + TwoPartAddress(from) + "\r"; }
