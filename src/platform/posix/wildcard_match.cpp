/*
 * Matches a name against a mask in one forward scan, then retries without a final ".*" for a name
 * that has no dot.
 */
#include "platform/posix/wildcard_match.h"

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" any run, "?" one character; backtracks only to the last "*", so the
// cost stays proportional to mask length times name length.
bool MatchFrom(const std::string& mask, size_t m, const std::string& name, size_t n) {
  size_t starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = ++m;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string::npos) {
      // The last "*" takes one more character and the rest of the mask starts over: "*ab" on "aab"
      // fails at the second "a", then matches from there.
      m = starMask;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}
}  // namespace

bool WildcardMatch(const std::string& mask, const std::string& name) {
  if (mask == "*.*" || mask == "*") return true;
  if (MatchFrom(mask, 0, name, 0)) return true;
  // "abc.*" fails on "abc" for want of the dot, so "abc" alone is tried.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    return MatchFrom(mask.substr(0, mask.size() - 2), 0, name, 0);
  return false;
}
