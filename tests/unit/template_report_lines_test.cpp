// The report's lines in their blocks: every line comes back as it was
// added, in order, across blocks and after a release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template/report_lines.h"

namespace {

TEST(ReportLines, ManyLinesAcrossBlocksComeBackInOrder) {
  tReportLines lines;
  std::vector<std::string> added;
  for (int i = 0; i < 5000; ++i) {
    std::string line = std::to_string(i) + std::string(size_t(i % 250), 'a' + char(i % 26));
    if (i % 1000 == 7) line.clear();
    if (i == 4321) line = std::string(70000, 'z');  // longer than a block
    lines.push_back(line);
    added.push_back(line);
  }
  ASSERT_EQ(lines.size(), added.size());
  EXPECT_TRUE(lines == added);
  EXPECT_EQ(lines[4321], added[4321]);
  EXPECT_EQ(lines.Line(4322), added[4322]);
  EXPECT_EQ(std::vector<std::string>(lines), added);
  added.back() += "x";
  EXPECT_FALSE(lines == added);
}

TEST(ReportLines, ClearedLinesStartAnew) {
  tReportLines lines;
  lines.push_back("old line\r");
  lines.clear();
  EXPECT_TRUE(lines.empty());
  lines.push_back("new line\r");
  EXPECT_TRUE(lines == std::vector<std::string>({"new line\r"}));
}

}  // namespace
