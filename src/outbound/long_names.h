// Long outbound names (the address followed by a word) and T-Mail fileboxes.
#pragma once

#include <cstdint>
#include <string>

#include "outbound/classify.h"

// Ext is one of the words that follow a long outbound name.
bool IsLongNameWord(const std::string& ext);
// The class of an upper-cased long outbound name base.ext.
tNameClass ClassifyLongName(const std::string& ext, const std::string& base,
                            std::string& flagText);
// Removes a flavour word (CRASH, HUT ...) from the end of name and gives its
// first letter in flagText.
bool StripFlavourWord(std::string& name, std::string& flagText);
// The class of a T-Mail filebox name, or ncNone.
tNameClass ClassifyFilebox(const std::string& name, const std::string& ext,
                           const std::string& base, std::string& flagText);

// Splits count numbers off the end of rest, last dot-separated part first,
// each read as a 16-bit number; false when a part is empty. rest keeps what
// precedes them.
bool SplitTrailingNumbers(std::string& rest, uint16_t* numbers, int count);

// The decodings behind DecodeAddress modes 0, 3 and 4. Mode 3 logs its
// "Decoded address" line itself, failure or not.
bool DecodeLongName(const std::string& name);
bool DecodeShortFilebox(const std::string& name);
bool DecodeLongFilebox(const std::string& name);
