/*
 * Tests how tLineReader splits bytes into lines, whatever the sizes of the reads that deliver
 * them. LinesOf puts a text behind a file in memory, reads until no further line comes and returns
 * the lines. The tests move a control byte or a line end through every place of a short text, so
 * that a reader looking at several bytes at once is tried at each alignment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/line_reader.h"

namespace {

// Bytes from memory, at most Chunk of them per read.
class tMemoryFile : public tFile {
 public:
  tMemoryFile(std::string bytes, size_t chunk) : Bytes(std::move(bytes)), Chunk(chunk) {}
  long Read(void* buffer, size_t size) override {
    // Offset never passes the end, so the subtraction cannot wrap; once all bytes are given out
    // the count is 0, which signals the end.
    const size_t count = std::min({size, Chunk, Bytes.size() - Offset});
    std::memcpy(buffer, Bytes.data() + Offset, count);
    Offset += count;
    return static_cast<long>(count);
  }
  bool Write(const void*, size_t) override { return false; }
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  std::string Bytes;
  size_t Chunk;
  size_t Offset = 0;
};

std::vector<std::string> LinesOf(const std::string& bytes, size_t chunk) {
  tLineReader reader(std::make_unique<tMemoryFile>(bytes, chunk));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line) == tLineReader::lrLine) lines.push_back(line);
  return lines;
}

}  // namespace

// Control bytes other than the line ends (a tab, 0x01, 0x1F, 0x1B) belong
// to the line, wherever they fall in it; CR LF, CR and LF end it, 0x1A
// ends the file.
TEST(LineReader, ControlBytesInsideLinesAtEveryPlace) {
  for (char inside : {'\t', '\x01', '\x1F', '\x1B', ' ', '\x7F', '\x8A', '\x9A'}) {
    for (size_t place = 0; place < 20; ++place) {
      std::string first(20, 'x');
      first[place] = inside;
      const std::string second = "line two with more than eight bytes";
      for (const char* end : {"\r\n", "\r", "\n"}) {
        const std::string bytes = first + end + second + end + "last";
        // With one byte per read, CR and LF arrive separately and must still count as one line
        // end.
        for (size_t chunk : {size_t{1}, size_t{7}, size_t{8192}}) {
          const std::vector<std::string> lines = LinesOf(bytes, chunk);
          // Stops the test before the lines are indexed; "last" counts although no line end
          // follows it.
          ASSERT_EQ(lines.size(), 3u) << place << " " << int(inside);
          EXPECT_EQ(lines[0], first);
          EXPECT_EQ(lines[1], second);
          EXPECT_EQ(lines[2], "last");
        }
      }
    }
  }
}

TEST(LineReader, LineEndAtEveryPlaceOfAWord) {
  for (size_t size = 0; size < 20; ++size) {
    const std::string text(size, 'a');
    for (const char* end : {"\n", "\r", "\r\n", "\x1A"}) {
      const std::vector<std::string> lines = LinesOf(text + end + "b\n", 8192);
      if (std::string(end) == "\x1A") {
        // Text before 0x1A is still a line, but an empty one is not reported, and "b" after it
        // never appears.
        ASSERT_EQ(lines.size(), size == 0 ? 0u : 1u) << size;
        if (size > 0) {
          EXPECT_EQ(lines[0], text);
        }
      } else {
        ASSERT_EQ(lines.size(), 2u) << size;
        EXPECT_EQ(lines[0], text);
        EXPECT_EQ(lines[1], "b");
      }
    }
  }
}
