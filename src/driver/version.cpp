#include "driver/version.h"

const char* const ProductName = " Vantor ";
// The number comes from the build (the first line of debian/changelog).
#ifndef VNT_VERSION_NUMBER
#error "VNT_VERSION_NUMBER is set by the build"
#endif
const char* const VersionNumber = VNT_VERSION_NUMBER;
const std::string VersionText = std::string(" V ") + VersionNumber;
const char* const VersionSuffix = " (full 32 bits / 64 bits comp)";
