/*
 * Sets up and runs a crashmail tosser kept to one directory: the settings text puts its inbound,
 * outbound, message areas and log under dir, and the run goes through the shell with its console
 * output caught in a file there. The caller writes the settings to dir/crashmail.prefs first,
 * since the run reads them from that file.
 */
#include "support/crashmail.h"

#include <cstdlib>

const char* const CrashmailProgram = "/usr/bin/crashmail";

std::string CrashmailPrefs(const std::string& dir, const tCrashmailNode& node) {
  auto in = [&](const char* name) { return "\"" + dir + "/" + name + "\""; };
  return "SYSOP \"Node Sysop\"\n"
         "LOGFILE " + in("crashmail.log") + "\n"
         "LOGLEVEL 6\n"
         "DUPEFILE " + in("dupes") + " 200\n"
         "DUPEMODE IGNORE\n"
         "DEFAULTZONE 2\n"
         "INBOUND " + in("in") + "\n"
         "OUTBOUND " + in("outb") + "\n"
         "TEMPDIR " + in("tmp") + "\n"
         "CREATEPKTDIR " + in("tmp") + "\n"
         "PACKETDIR " + in("outb") + "\n"
         "STATSFILE " + in("stats") + "\n"
         "IMPORTSEENBY\n" +
         std::string(node.Route ? "" : "NOROUTE\n") +
         "AKA " + node.Aka + "\n"
         "DOMAIN \"FidoNet\"\n"
         "NODE " + node.Sender + " \"\" \"" + node.Password + "\"\n" +
         (node.Route ? "ROUTE \"2:5020/1.0\" \"2:5020/1.0\" 2:5020/100.0\n" : "") +
         "NETMAIL \"NETMAIL\" " + node.Aka + " MSG " + in("netmail") + "\n"
         "AREA \"BAD\" " + node.Aka + " MSG " + in("bad") + "\n"
         "AREA \"MY.ECHO\" " + node.Aka + " MSG " + in("myecho") + "\n"
         "EXPORT " + node.Sender + "\n";
}

int RunCrashmailIn(const std::string& dir, const std::string& command) {
  // Single quotes keep blanks in dir whole, so dir may hold no single quote itself; command stays
  // unquoted for the shell to split into words.
  const std::string line = std::string(CrashmailProgram) + " SETTINGS '" + dir +
                           "/crashmail.prefs' " + command + " > '" + dir +
                           "/crashmail.out' 2>&1";
  return std::system(line.c_str());
}
