// A crashmail system (Debian's tosser) in a temporary tree, for the tests
// that have it read what the program wrote.
#pragma once

#include <string>

extern const char* const CrashmailProgram;

struct tCrashmailNode {
  std::string Sender;            // the node it takes mail from
  std::string Password;          // that node's packet password
  bool Route = false;            // route netmail for the sender back to it
  std::string Aka = "2:5020/100.0";
};

// Settings for a system with an inbound, a netmail area, the echo area
// MY.ECHO fed by the sender, and the BAD area, all under dir.
std::string CrashmailPrefs(const std::string& dir, const tCrashmailNode& node);
// Runs crashmail with dir/crashmail.prefs and one command; its console
// output goes to dir/crashmail.out. The exit status.
int RunCrashmailIn(const std::string& dir, const std::string& command);
