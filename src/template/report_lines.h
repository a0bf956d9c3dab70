// The report's lines, kept one after another in blocks of many lines each:
// a report has a line per queue entry, and a string of its own for every
// line would cost an allocation and a release per line. Blocks never move,
// so a growing report is never copied.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class tReportLines {
 public:
  using const_iterator = std::deque<std::string_view>::const_iterator;
  using value_type = std::string;

  size_t size() const { return Views.size(); }
  bool empty() const { return Views.empty(); }
  std::string_view Line(size_t index) const { return Views[index]; }
  std::string operator[](size_t index) const { return std::string(Views[index]); }
  const_iterator begin() const { return Views.begin(); }
  const_iterator end() const { return Views.end(); }

  void push_back(std::string_view line) { Add(line); }
  void Add(std::string_view line) {
    if (line.size() > Left) NewBlock(line.size());
    if (!line.empty()) std::memcpy(Next, line.data(), line.size());
    Views.emplace_back(Next, line.size());
    Next += line.size();
    Left -= line.size();
  }
  // Empties the lines and releases their room.
  void clear() {
    std::deque<std::string_view>().swap(Views);
    std::vector<std::unique_ptr<char[]>>().swap(Blocks);
    Next = nullptr;
    Left = 0;
  }

  operator std::vector<std::string>() const { return std::vector<std::string>(begin(), end()); }

 private:
  static constexpr size_t BlockSize = 65536;

  void NewBlock(size_t atLeast) {
    const size_t size = std::max(BlockSize, atLeast);
    Blocks.emplace_back(new char[size]);
    Next = Blocks.back().get();
    Left = size;
  }

  std::vector<std::unique_ptr<char[]>> Blocks;
  char* Next = nullptr;  // where the next line goes
  size_t Left = 0;       // room after Next in the last block
  std::deque<std::string_view> Views;
};

inline bool operator==(const tReportLines& lines, const std::vector<std::string>& texts) {
  return lines.size() == texts.size() && std::equal(texts.begin(), texts.end(), lines.begin());
}
