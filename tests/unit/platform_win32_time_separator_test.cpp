#include <gtest/gtest.h>

#include "platform/win32/api/time_separator.h"

namespace {

TEST(Win32TimeSeparator, FirstCharacterOfTheRegionalSetting) {
  EXPECT_EQ(TimeSeparatorOf(":", 2), ':');
  EXPECT_EQ(TimeSeparatorOf(".", 2), '.');
  EXPECT_EQ(TimeSeparatorOf("h", 2), 'h');
  EXPECT_EQ(TimeSeparatorOf("..x", 4), '.');  // longer answers: the first one
}

TEST(Win32TimeSeparator, ColonWhenTheSettingGivesNone) {
  EXPECT_EQ(TimeSeparatorOf(".", 0), ':');   // the call failed
  EXPECT_EQ(TimeSeparatorOf("", 1), ':');    // an empty setting
  EXPECT_EQ(TimeSeparatorOf(nullptr, 0), ':');
}

}  // namespace
