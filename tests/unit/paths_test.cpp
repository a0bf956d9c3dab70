/*
 * Checks how paths from the configuration become full ones, using a test host whose executable
 * path and environment are set by hand. ExpandPath replaces a leading environment reference,
 * leaves absolute paths alone and puts other names below ProgramDirectory, which is derived from
 * the executable's path.
 */
#include <gtest/gtest.h>

#include "config/paths.h"
#include "support/test_platform.h"

TEST(Paths, ProgramDirectoryAndExpansion) {
  tTestEnvironment env;
  env.Host.Executable = "/opt/fido/vnt/vnt32";
  env.Host.Environment["FIDO"] = "/srv/fido";
  env.Host.Environment["EMPTY"] = "";
  EXPECT_EQ(ProgramDirectory(), "/opt/fido/vnt/");
  // An unset, empty or unclosed reference stays as literal text, and the result then counts as a
  // relative name. An empty path stays empty and does not become the program directory.
  const struct { const char* In; const char* Out; } cases[] = {
      {"", ""},
      {"%FIDO%/OUTBOUND/", "/srv/fido/OUTBOUND/"},
      {"VNT.LOG", "/opt/fido/vnt/VNT.LOG"},
      {"LOGS\\VNT.LOG", "/opt/fido/vnt/LOGS\\VNT.LOG"},
      {"\\MAIL\\NET", "\\MAIL\\NET"},
      {"C:\\FIDO", "C:\\FIDO"},
      {"%NOTSET%\\OUT", "/opt/fido/vnt/%NOTSET%\\OUT"},
      {"%EMPTY%OUT", "/opt/fido/vnt/%EMPTY%OUT"},
      {"%FIDO%", "/srv/fido"},
      // Only a leading %NAME% reference is expanded.
      {"A%FIDO%", "/opt/fido/vnt/A%FIDO%"},
      {"%FIDO", "/opt/fido/vnt/%FIDO"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandPath(c.In), c.Out) << c.In;
}

TEST(Paths, RootDirectoryGetsNoSecondDelimiter) {
  tTestEnvironment env;
  env.Host.Executable = "/vnt32";
  EXPECT_EQ(ProgramDirectory(), "/");
}

TEST(Paths, Delimiters) {
  tTestEnvironment env;
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_TRUE(IsAbsolutePath("\\x"));
  EXPECT_TRUE(IsAbsolutePath("D:x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
  EXPECT_EQ(LastComponent("a\\b/c"), "c");
  EXPECT_EQ(Delimiter(), "/");
}
