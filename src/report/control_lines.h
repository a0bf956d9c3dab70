// The texts of the FidoNet control lines that surround a message's text.
// Every line ends with a carriage return; ^A stands for the byte 0x01.
#pragma once

#include <string>

#include "config/address.h"
#include "platform/platform.h"

std::string TwoPartAddress(const tAddress& a);    // 5020/1
std::string ThreePartAddress(const tAddress& a);  // 2:5020/1
std::string FourPartAddress(const tAddress& a);   // 2:5020/1.0

std::string IntlLine(const tAddress& to, const tAddress& from);
std::string MsgIdLine(const tAddress& from, const std::string& serial);
std::string FmptLine(const tAddress& from);  // empty without a point
std::string ToptLine(const tAddress& to);    // empty without a point
std::string ProgramLine();
std::string AreaLine(const std::string& tag);
std::string TearLine();
// The origin text is shortened so that the line never exceeds 79
// characters before its carriage return.
std::string OriginLine(const std::string& origin, const tAddress& from);
std::string SeenByLine(const tAddress& from);
std::string PathLine(const tAddress& from);
