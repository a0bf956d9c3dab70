// Names of parametrised cases that stay the same from one test discovery to
// the next: the case's index, then a label made of the characters that test
// names may hold.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

// A label with every character that test names may not hold turned into '_'.
inline std::string TestNameOf(const std::string& label) {
  std::string name;
  for (const char ch : label)
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

inline std::string CaseName(size_t index, const std::string& label) {
  return std::to_string(index) + (label.empty() ? "" : "_" + TestNameOf(label));
}

// A generator for INSTANTIATE_TEST_SUITE_P that labels each case by
// Label(param).
#define VNT_CASE_NAMES(Label) \
  [](const auto& testCase) { return CaseName(testCase.index, Label(testCase.param)); }
