// Numbering of stored messages in a directory of N.MSG files.
#pragma once

#include <cstdint>
#include <string>

// Highest number a stored message may carry.
constexpr uint32_t MaxMessageNumber = 65535;

// One more than the highest message number in directory (1 when there is
// none, or the directory does not exist). May exceed MaxMessageNumber.
uint32_t NextMessageNumber(const std::string& directory);

// directory + delimiter + number + the extension of stored messages.
std::string MessageFileName(const std::string& directory, uint32_t number);
