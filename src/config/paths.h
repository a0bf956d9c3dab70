// Paths as the logic sees them: "\" and "/" both count as delimiters where
// a delimiter is looked for; the platform's own is appended.
#pragma once

#include <string>

bool IsDelimiter(char c);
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
// Expands one leading %NAME% reference and makes a relative path absolute.
std::string ExpandPath(const std::string& path);
