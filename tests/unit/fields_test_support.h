// Shared by the field tests: a queue with one current entry, and a call of
// a field at any place of a line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "outbound/queue.h"
#include "support/test_platform.h"
#include "template/fields.h"

struct tFieldCase {
  const char* Line;
  bool Ok;
  std::string Text;
  int Consumed;
};

inline std::ostream& operator<<(std::ostream& out, const tFieldCase& c) {
  return out << '"' << c.Line << '"';
}

// The field at the first "@" of the line.
inline FieldResult ExpandAt(tKeyword kw, const std::string& line) {
  return ExpandField(kw, line, line.find('@') + 1);
}

inline void ExpectField(tKeyword kw, const tFieldCase& c) {
  const FieldResult result = ExpandAt(kw, c.Line);
  EXPECT_EQ(result.Ok, c.Ok) << c;
  EXPECT_EQ(result.Text, c.Ok ? c.Text : std::string()) << c;
  EXPECT_EQ(result.Consumed, c.Ok ? c.Consumed : 0) << c;
}

// Makes entry the only entry of the queue and puts the cursor on it.
inline tQueueEntry& OnlyEntry(const tQueueEntry& entry = tQueueEntry()) {
  Queue().Entries.assign(1, entry);
  Queue().Cursor = 0;
  return Queue().Current();
}

inline tQueueEntry EntryDated(uint16_t year, uint16_t month, uint16_t day,
                              uint16_t hour = 0, uint16_t minute = 0) {
  tQueueEntry entry;
  entry.OldestYear = year;
  entry.OldestMonth = month;
  entry.OldestDay = day;
  entry.OldestHour = hour;
  entry.OldestMinute = minute;
  return entry;
}
