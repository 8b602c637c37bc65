#pragma once
// Texts shown line by line in a pane. Lines end at "\n", a "\r" right before it is dropped, a final "\n" makes no
// empty last line, and an empty text has no lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::platform {

std::vector<std::string_view> split_lines(std::string_view text);

// At most `max` first lines of the text, without looking at the rest of it.
std::vector<std::string_view> first_lines(std::string_view text, size_t max);

// An immutable text whose lines are found once, on first use, so drawing a window of it costs what the window
// shows rather than the whole text.
class LineText {
 public:
  LineText() = default;
  // Implicit, so a text can be assigned where a plain string was.
  LineText(std::string text);
  LineText(const char* text) : LineText(std::string(text)) {}
  LineText(const LineText& other) = default;
  LineText& operator=(const LineText& other) = default;
  // A moved-from text is empty and takes a new identity.
  LineText(LineText&& other) noexcept;
  LineText& operator=(LineText&& other) noexcept;
  ~LineText();

  const std::string& str() const { return text_; }
  size_t line_count() const { return starts().size(); }
  // Precondition: index < line_count().
  std::string_view line(size_t index) const;
  // Where line `index` begins in str(). Precondition: index < line_count().
  size_t line_start(size_t index) const { return starts()[index]; }
  // The line holding byte `offset` of str(); the line feed ending a line belongs to it, and an offset past the end
  // to the last line. Precondition: line_count() > 0.
  size_t line_at(size_t offset) const;
  // Equal for copies of one text, different for texts built apart, so views derived from a text (its wrapped
  // rows) can tell whether they still belong to it.
  uint64_t identity() const { return identity_; }

  friend bool operator==(const LineText& a, const LineText& b) { return a.text_ == b.text_; }

 private:
  // Where the lines begin: offsets rather than views, so copies and moves of the text stay valid, and of 32 bits
  // while the text is below 4 GiB, which halves the index of a text of many short lines.
  class Starts {
   public:
    explicit Starts(std::string_view text);
    size_t size() const { return wide_.empty() ? narrow_.size() : wide_.size(); }
    size_t operator[](size_t line) const { return wide_.empty() ? narrow_[line] : wide_[line]; }
    // The last line beginning at or before `offset`.
    size_t line_at(size_t offset) const;

   private:
    std::vector<uint32_t> narrow_;
    std::vector<size_t> wide_;
  };

  const Starts& starts() const;

  std::string text_;
  uint64_t identity_ = 0;
  mutable std::optional<Starts> starts_;
};

}  // namespace dyx::platform
