#include "driver/version.h"

const char* const ProductName = " Vantor ";
const char* const VersionNumber = "2.11";
const std::string VersionText = std::string(" V ") + VersionNumber;
const char* const VersionSuffix = " (full 32 bits / 64 bits comp)";
