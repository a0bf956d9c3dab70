// Shared by the template engine tests: a template file in a temporary
// directory, a queue filled by hand and the report that the template yields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "driver/log.h"
#include "outbound/queue.h"
#include "support/test_platform.h"
#include "template/report_generation.h"
#include "template/reader.h"
#include "template/template_state.h"

class tTemplateTest : public ::testing::Test {
 protected:
  tTemplateTest() {
    Config = std::make_unique<tConfig>();
    Config->Template = Dir / "VNT.TPL";
  }

  // Lines joined with CR LF, the way the bundled templates are written.
  static std::string CrLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
  }

  // Reads the template bytes and returns the report lines as generated.
  std::vector<std::string> RawReport(const std::string& bytes) {
    Dir.Write("VNT.TPL", bytes);
    ReportLines().clear();
    ReadTemplate();
    GenerateReport();
    ReleaseTemplate();
    return ReportLines();
  }

  // The same without the carriage return that ends each line.
  std::vector<std::string> Report(const std::string& bytes) {
    std::vector<std::string> texts;
    for (std::string l : RawReport(bytes)) {
      EXPECT_FALSE(l.empty());
      if (!l.empty() && l.back() == '\r') l.pop_back();
      texts.push_back(l);
    }
    return texts;
  }
  std::vector<std::string> Report(const std::vector<std::string>& lines) {
    return Report(CrLf(lines));
  }

  // Appends an entry for zone:net/node.0 and leaves the cursor on the first.
  tQueueEntry& AddEntry(uint16_t zone, uint16_t net, uint16_t node) {
    tQueueEntry e;
    e.Address = tAddress{zone, net, node, 0};
    e.OldestYear = 2026;
    e.OldestMonth = 12;
    e.OldestDay = 20;
    Queue().Entries.push_back(e);
    Queue().First();
    return Queue().Entries.back();
  }

  void AddDrive(char letter, int64_t total, int64_t free,
                bool basicFails = false) {
    tTestDrive d;
    d.Letter = letter;
    d.Label = std::string("VOL_") + letter;
    d.Total = total;
    d.Free = free;
    d.BasicFails = basicFails;
    Env.Host.Drives.push_back(d);
  }

  tTestEnvironment Env;
  tTempDir Dir;
};
