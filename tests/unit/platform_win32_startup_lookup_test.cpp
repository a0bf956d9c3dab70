/*
 * Checks the lookup of an optional kernel function through a resolver passed in by the caller, so
 * that no real module is needed: the names asked for, and the null answer when there is no entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/api/extended_space_lookup.h"

namespace {

struct tAsked {
  std::string Module, Entry;
};

// Just its address is used, as a recognisable non-null answer.
int FakeEntry;

TEST(Win32StartupLookup, AsksTheLoadedKernelForTheEntryByName) {
  std::vector<tAsked> asked;
  void* found = LookUpExtendedSpaceQuery(
      [&](const char* module, const char* entry) -> void* {
        asked.push_back({module, entry});
        return &FakeEntry;
      });
  EXPECT_EQ(found, &FakeEntry);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Module, "kernel32.dll");
  EXPECT_EQ(asked[0].Entry, "GetDiskFreeSpaceExA");
}

TEST(Win32StartupLookup, AMissingEntryLeavesTheQueryUnavailable) {
  EXPECT_EQ(LookUpExtendedSpaceQuery(
                [](const char*, const char*) -> void* { return nullptr; }),
            nullptr);
}

// A default-constructed resolver is empty, and the lookup must test for that before calling it.
TEST(Win32StartupLookup, NoResolverMeansNoQuery) {
  EXPECT_EQ(LookUpExtendedSpaceQuery(tEntryResolver()), nullptr);
}

}  // namespace
