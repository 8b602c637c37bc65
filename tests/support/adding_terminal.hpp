#pragma once
// A terminal that, like tmux and xterm, gives each code point its own width and lets the cursor advance by it:
// enough of one to see where every byte it is sent lands. It knows cursor placement, erasing the screen, and that
// autowrap is off (the last column is written over); other sequences are read and ignored.
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::testing {

class AddingTerminal {
 public:
  // Columns of one code point; 0 joins it to the character before the cursor.
  using Width = std::function<int(int32_t)>;

  AddingTerminal(uint16_t width, uint16_t height, Width width_of)
      : width_(width), rows_(height, std::vector<std::string>(width, " ")), width_of_(std::move(width_of)) {}

  // Each row as cells: a character with the marks joined to it, "" for the second column of a wide one.
  const std::vector<std::vector<std::string>>& cells() const { return rows_; }

  void feed(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
      if (bytes[pos] == '\x1b') {
        pos = escape(bytes, pos + 1);
        continue;
      }
      utf8proc_int32_t cp = -1;
      const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data() + pos),
                                      utf8proc_ssize_t(bytes.size() - pos), &cp);
      const size_t length = n > 0 ? size_t(n) : 1;
      print(bytes.substr(pos, length), n > 0 ? width_of_(cp) : 1);
      pos += length;
    }
  }

 private:
  size_t escape(std::string_view bytes, size_t pos) {
    if (pos >= bytes.size() || bytes[pos] != '[') return pos + 1;
    std::vector<int> params{0};
    for (++pos; pos < bytes.size(); ++pos) {
      const char c = bytes[pos];
      if (c >= '0' && c <= '9') {
        params.back() = params.back() * 10 + (c - '0');
      } else if (c == ';') {
        params.push_back(0);
      } else if (c >= 0x40 && c <= 0x7E) {
        if (c == 'H') {
          y_ = std::clamp(params[0], 1, int(rows_.size())) - 1;
          x_ = std::clamp(params.size() > 1 ? params[1] : 1, 1, int(width_)) - 1;
        } else if (c == 'J' && params[0] == 2) {
          for (auto& row : rows_) row.assign(width_, " ");
        }
        return pos + 1;
      }
    }
    return pos;
  }

  void print(std::string_view character, int columns) {
    std::vector<std::string>& row = rows_[size_t(y_)];
    if (columns <= 0) {
      int at = x_ - 1;
      while (at > 0 && row[size_t(at)].empty()) --at;
      if (at >= 0) row[size_t(at)] += character;
      return;
    }
    x_ = std::min(x_, int(width_) - columns);
    for (int c = x_; c < x_ + columns; ++c) unhalve(row, c);
    row[size_t(x_)] = std::string(character);
    for (int c = 1; c < columns; ++c) row[size_t(x_ + c)].clear();
    x_ += columns;
  }

  // The other halves of a wide character written over become blanks, as in real terminals.
  void unhalve(std::vector<std::string>& row, int c) {
    int head = c;
    while (head > 0 && row[size_t(head)].empty()) --head;
    for (int i = head + 1; i < int(width_) && row[size_t(i)].empty(); ++i) row[size_t(i)] = " ";
    row[size_t(head)] = " ";
  }

  uint16_t width_;
  std::vector<std::vector<std::string>> rows_;
  Width width_of_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace dyx::testing
