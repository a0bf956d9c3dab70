// The product's name and version: the banner, the log header, the Program
// control line, --version, @VERSION and the packet header show them.
#pragma once

#include <string>

extern const char* const ProductName;    // " Vantor "
extern const char* const VersionNumber;  // "2.11", debian/changelog's
extern const std::string VersionText;    // " V 2.11"
extern const char* const VersionSuffix;  // " (full 32 bits / 64 bits comp)"
