// Numbering of stored messages in a directory of N.MSG files.
#pragma once

#include <cstdint>
#include <string>

// Highest number a stored message may carry.
constexpr uint32_t MaxMessageNumber = 65535;

// Number 1 of a *.MSG area belongs to the tossers: it is their high-water
// mark, which they overwrite with their own message and never scan.
constexpr uint32_t FirstMessageNumber = 2;

// One more than the highest message number in directory, and at least
// FirstMessageNumber (so when there is none, or the directory does not
// exist). May exceed MaxMessageNumber.
uint32_t NextMessageNumber(const std::string& directory);

// directory + delimiter + number + the extension of stored messages.
std::string MessageFileName(const std::string& directory, uint32_t number);
