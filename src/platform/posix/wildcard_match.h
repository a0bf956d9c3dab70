// FindFirstFile's wildcard rule, ignoring ASCII case: "*" any run, "?" one
// character, and a mask ending in ".*" also takes a name without a dot.
#pragma once

#include <string>

bool WildcardMatch(const std::string& mask, const std::string& name);
