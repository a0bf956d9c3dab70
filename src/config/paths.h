// Paths as the logic sees them: "\" and "/" both count as delimiters where
// a delimiter is looked for; the platform's own is appended.
#pragma once

#include <string>

inline bool IsDelimiter(char c) { return c == '\\' || c == '/'; }
// The platform's delimiter as a text of one character.
std::string Delimiter();
// Begins with a delimiter or has ":" as its second character.
bool IsAbsolutePath(const std::string& path);
// Ends in a delimiter.
bool EndsWithDelimiter(const std::string& path);
// The last component (text after the last delimiter).
std::string LastComponent(const std::string& path);

// Directory of the running executable, ending in one delimiter.
std::string ProgramDirectory();
// The configuration file: VNT.CTL in the program's directory, unless the
// command line named another (SetConfigurationFile; "" goes back).
std::string ConfigurationFile();
void SetConfigurationFile(const std::string& path);
// Whether a file was named (by the command line, or as the installation's).
bool ConfigurationFileWasGiven();
// Where the relative paths of the configuration are taken from: the
// directory of the configuration file, ending in a delimiter ("" for a
// file named without one, which is then in the current directory).
std::string ConfigurationDirectory();
// Expands one leading %NAME% reference and puts a relative path in the
// configuration's directory.
std::string ExpandPath(const std::string& path);
