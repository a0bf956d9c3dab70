// Classification of outbound entry names (BinkleyTerm-style names, long
// outbound names, T-Mail fileboxes) and the decoding of the node address
// that a name carries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// In the order in which ClassifyName tests them.
enum tNameClass {
  ncStatus,        // *.STATE, *.STA
  ncTic,           // *.TIC
  ncBundle,        // arcmail bundle: *.SU?, *.MO? ... *.SA?
  ncPacket,        // ?UT netmail packet, or *.PKT inside a node directory
  ncLongMail,      // <address>.<flavour>.MAIL
  ncLongList,      // <address>.<flavour>.LIST
  ncLongBusy,      // <address>.BUSY
  ncFlavourDir,    // <address>.HOLD / NORMAL / DIRECT / CRASH / IMMEDIATE
  ncLongRequest,   // <address>.REQUEST
  ncFlowFile,      // ?LO flow file
  ncBusy,          // *.BSY
  ncRequest,       // *.REQ
  ncPointDir,      // NNNNnnnn.PNT
  ncShortFilebox,  // T-Mail filebox, 8.3 name
  ncLongFilebox,   // T-Mail filebox, zone.net.node.point[.H]
  ncNone,          // anything else
  ncFailed,        // a name of an addressed class whose address did not decode
};

// Classifies name (compared upper-cased). For the addressed classes the
// address is left in ScannerState().DecodedAddress and flagText may be set.
// Names from flow-file lines only tell bundles and TIC files apart.
tNameClass ClassifyName(const std::string& name, bool fromFlowFile,
                        std::string& flagText);
// ClassifyName for a listed name that holds no lower-case letter, as the
// scan hands them over: it is not looked at for one again.
tNameClass ClassifyUpperCasedName(const std::string& name, std::string& flagText);
// The class that ClassifyName gives name in a directory at scanDepth (in a
// node directory or not) when its address decodes, for the classes that
// its shape alone tells (ncNone for a filebox); nothing is decoded, logged
// or changed.
tNameClass NameShape(const std::string& name, bool inNodeDirectory, int scanDepth);

// Decodes name in mode 0 (long outbound name), 1 (8-hex-digit node name),
// 2 (8-hex-digit point name), 3 (short filebox) or 4 (long filebox) into
// ScannerState().DecodedAddress.
bool DecodeAddress(int mode, std::string_view name);

// The parts of ClassifyName and DecodeAddress for long outbound names (the
// address followed by a word) and T-Mail fileboxes.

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
