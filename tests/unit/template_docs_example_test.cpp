// The complete example of docs/TEMPLATE.md, template and report, is what the
// engine makes of that template for the queue and drives that it describes.
#include <fstream>
#include <sstream>

#include "template_fixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines FileLines(const std::string& path) {
  std::ifstream in(path);
  Lines lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The indented block of the manual after the line beginning with start and
// before the line beginning with stop, without its indentation of four.
Lines IndentedBlock(const Lines& doc, const std::string& start,
                    const std::string& stop) {
  Lines block;
  bool inside = false;
  for (const std::string& l : doc) {
    if (!inside) {
      inside = l.rfind(start, 0) == 0;
      continue;
    }
    if (l.rfind(stop, 0) == 0) break;
    block.push_back(l.size() >= 4 ? l.substr(4) : std::string());
  }
  while (!block.empty() && block.front().empty()) block.erase(block.begin());
  while (!block.empty() && block.back().empty()) block.pop_back();
  return block;
}

class TemplateDocsExample : public tTemplateTest {};

TEST_F(TemplateDocsExample, ReportMatchesTheManual) {
  const Lines doc = FileLines(std::string(VNT_SOURCE_DIR) + "/docs/TEMPLATE.md");
  const Lines templ = IndentedBlock(doc, "The template (", "and its report");
  const Lines expected = IndentedBlock(doc, "with a system disk C", "The node 2:5020/100.0");
  ASSERT_GT(templ.size(), 10u);
  ASSERT_GT(expected.size(), 10u);

  Env.Host.Now = {2026, 12, 20, 14, 5, 9, 0};
  Config->MainAddress = {2, 5020, 1, 0};
  tQueueEntry& point = AddEntry(2, 5020, 12);
  point.OldestDay = 19;
  point.FilesSize = 40960;
  point.FilesCount = 1;
  point.Flags = "b     HR";
  tQueueEntry& node = AddEntry(2, 5020, 100);
  node.OldestDay = 11;
  node.NetMailSize = 2345;
  node.NetMailCount = 2;
  node.ArcMailSize = 1234567;
  node.ArcMailCount = 3;
  node.Flags = "  C  N  ";
  tTestDrive system;
  system.Letter = 'C';
  system.Label = "SYSTEM";
  system.Total = int64_t(20480) << 20;
  system.Free = int64_t(5120) << 20;
  Env.Host.Drives.push_back(system);
  tTestDrive data;
  data.Letter = 'D';
  data.FileSystem = "FAT32";
  data.Total = 1000000000;
  data.Free = 0;
  Env.Host.Drives.push_back(data);

  EXPECT_EQ(Report(templ), expected);
}

}  // namespace
