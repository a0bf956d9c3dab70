// Classification of outbound entry names and the decoding of the node
// address that a name carries.
#pragma once

#include <string>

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

// Decodes name in mode 0 (long outbound name), 1 (8-hex-digit node name),
// 2 (8-hex-digit point name), 3 (short filebox) or 4 (long filebox) into
// ScannerState().DecodedAddress.
bool DecodeAddress(int mode, const std::string& name);
