#include "tui/terminal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <clocale>
#include <cwchar>

#include "support/adding_terminal.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/block.hpp"
#include "tui/memory_backend.hpp"
#include "tui/paragraph.hpp"

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

// Draws the rows as an unwrapped paragraph over the whole frame.
std::function<void(Frame&)> show(std::vector<Line> rows) {
  return [rows = std::move(rows)](Frame& frame) { frame.render_widget(Paragraph(rows), frame.area()); };
}

struct AnsiFixture {
  std::string out;
  AnsiBackend* backend = nullptr;
  std::unique_ptr<Terminal> terminal;

  AnsiFixture(uint16_t width, uint16_t height) {
    auto b = std::make_unique<AnsiBackend>(out, width, height);
    backend = b.get();
    terminal = std::make_unique<Terminal>(std::move(b));
  }
  // The bytes one frame writes.
  std::string draw(std::vector<Line> rows) {
    out.clear();
    EXPECT_TRUE(terminal->draw(show(std::move(rows))).ok());
    return out;
  }
};

TEST(Terminal, SendsOnlyChangedCellsWithFewMovesAndStyleChanges) {
  AnsiFixture t(6, 2);
  EXPECT_EQ(t.draw({"ab", "cd"}), "\x1b[0m\x1b[2J\x1b[1;1Hab\x1b[2;1Hcd\x1b[?25l");
  EXPECT_EQ(t.draw({"ab", "cd"}), "");
  EXPECT_EQ(t.draw({"aX", "cd"}), "\x1b[1;2HX");
  EXPECT_EQ(t.draw({"aX", "cdef"}), "\x1b[2;3Hef");
  EXPECT_EQ(t.draw({"日x", "cdef"}), "\x1b[1;1H日x");
  EXPECT_EQ(t.draw({"a x", "cdef"}), "\x1b[1;1Ha ");
  const Style red = Style{}.with_fg(colors::Red).bold();
  EXPECT_EQ(t.draw({Line({Span("R", red), Span("S", red), Span("T")}), "cdef"}),
            "\x1b[1;1H\x1b[0;1;31mRS\x1b[0mT");
  // Back to the plain style: only the two styled cells change.
  EXPECT_EQ(t.draw({"RST", "cdef"}), "\x1b[1;1HRS");
}

// A cluster whose width terminals disagree on is drawn over blanks, the cursor is placed anew after it, and the
// cells it may reach are drawn again after it, changed or not; a cluster all terminals agree on needs none of it.
TEST(Terminal, ClustersOfDisputedWidthMoveNothingAfterThem) {
  const std::string coder = "\U0001F9D1\U0001F3FD\u200D\U0001F4BB";  // up to 6 columns
  AnsiFixture t(8, 1);
  t.draw({"ax -|"});
  EXPECT_EQ(t.draw({"a" + coder + "-|"}), "\x1b[1;2H  \x1b[1;2H" + coder + "\x1b[1;4H-|  ");
  EXPECT_EQ(t.draw({"a" + coder + "-x"}), "\x1b[1;5Hx");
  EXPECT_EQ(t.draw({"a\U0001F600-x"}), "\x1b[1;2H\U0001F600");
}

// Whether a terminal cell shows what the buffer's cell holds: a cluster of several code points may show in part or
// not at all (the cells it would spill into belong to others), but nothing else may differ.
bool shows(const std::string& seen, std::string_view symbol) {
  if (seen == symbol) return true;
  std::size_t first = 0;
  decode_utf8(symbol, 0, first);
  const bool several = first < symbol.size();
  return several && !seen.empty() && (seen == " " || symbol.starts_with(seen));
}

// Text that terminals adding up code points draw wider or narrower than it counts, in boxed views that take turns:
// no border may be written over and nothing may stay behind from the view before.
TEST(Terminal, ClustersDrawnWiderThanCountedLeaveNoDebris) {
  std::string thai, devanagari, jamo;
  for (int i = 0; i < 40; ++i) thai += "\u0E01\u0E33";
  for (int i = 0; i < 40; ++i) devanagari += "\u0915\u094D\u0937\u093F";
  for (int i = 0; i < 20; ++i) jamo += "\u1100\u1161\u11A8";
  const std::vector<Line> scripts = {"\u0E01\u0E33\u0E25\u0E31\u0E07 \u0E2A\u0E33\u0E40\u0E23\u0E47\u0E08|",
                                     "\u0915\u093F\u0924\u093E\u092C \u0915\u094D\u0937\u093F|",
                                     "\u1100\u1161\u11A8 \u1112\u1161\u11AB|",
                                     "e\u0301 a\u0301\u0323 n\u0303|",
                                     thai, devanagari, jamo};
  const auto menu = [&](int scroll) {
    return [&, scroll](Frame& frame) {
      const Block box = Block().borders(Borders::All).title("Menu");
      frame.render_widget(Paragraph(scripts).block(box).scroll(uint16_t(scroll)), frame.area());
    };
  };
  const auto output = [](Frame& frame) {
    const Rect area = frame.area();
    frame.render_widget(Paragraph({"{", "  \"ok\": true", "}"}).block(Block().borders(Borders::All).title("Out")),
                        Rect{3, 1, uint16_t(area.width - 6), uint16_t(area.height - 2)});
  };
  const std::vector<std::function<void(Frame&)>> views = {menu(0), output, menu(1), menu(0), output};

  std::vector<std::pair<std::string, testing::AddingTerminal::Width>> models = {
      {"utf8proc", [](int32_t cp) { return utf8proc_charwidth(cp); }}};
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "en_US.UTF-8")) {
    models.emplace_back("C library", [](int32_t cp) { return std::max(::wcwidth(wchar_t(cp)), 0); });
  }
  for (const auto& [model, width_of] : models) {
    AnsiFixture t(36, 9);
    testing::AddingTerminal screen(36, 9, width_of);
    for (size_t v = 0; v < views.size(); ++v) {
      t.out.clear();
      ASSERT_TRUE(t.terminal->draw(views[v]).ok());
      screen.feed(t.out);
      Buffer expected(Rect{0, 0, 36, 9});
      Frame frame(expected);
      views[v](frame);
      for (uint16_t y = 0; y < 9; ++y) {
        for (uint16_t x = 0; x < 36; ++x) {
          const std::string& seen = screen.cells()[y][x];
          EXPECT_TRUE(shows(seen, expected.at(x, y).symbol()))
              << model << ", view " << v << ", row " << y << ", column " << x << ": " << seen << " for "
              << expected.at(x, y).symbol() << "\nexpected " << expected.row_text(y);
        }
      }
    }
  }
  std::setlocale(LC_CTYPE, locale.c_str());
}

TEST(Terminal, ResizeClearsAndDrawsTheWholeFrame) {
  AnsiFixture t(4, 1);
  t.draw({"abcd"});
  t.backend->set_size(3, 2);
  EXPECT_EQ(t.draw({"abcd", "e"}), "\x1b[0m\x1b[2J\x1b[1;1Habc\x1b[2;1He");
  // The frames after it are compared with it again, at the new size.
  EXPECT_EQ(t.draw({"abcd", "e"}), "");
  EXPECT_EQ(t.draw({"abcd", "ef"}), "\x1b[2;2Hf");
}

TEST(Terminal, AForgottenScreenIsClearedAndDrawnWholeWithTheCursorHiddenAgain) {
  AnsiFixture t(3, 1);
  t.draw({"ab"});
  t.terminal->forget_screen();
  EXPECT_EQ(t.draw({"ab"}), "\x1b[0m\x1b[2J\x1b[1;1Hab\x1b[?25l");
  EXPECT_EQ(t.draw({"ab"}), "");
}

TEST(Terminal, MemoryBackendHoldsTheDrawnScreen) {
  auto memory = std::make_unique<MemoryBackend>(5, 2);
  MemoryBackend& screen = *memory;
  Terminal terminal(std::move(memory));
  ASSERT_TRUE(terminal.draw(show({"日本語", "hello"})).ok());
  ASSERT_TRUE(terminal.draw(show({"a日本", "help"})).ok());
  EXPECT_EQ(screen.buffer().lines(), (Rows{"a日本", "help "}));
  EXPECT_TRUE(screen.cursor_hidden());

  screen.resize(3, 1);
  ASSERT_TRUE(terminal.draw(show({"xyz"})).ok());
  EXPECT_EQ(screen.buffer().lines(), (Rows{"xyz"}));
  ASSERT_TRUE(terminal.show_cursor().ok());
  EXPECT_FALSE(screen.cursor_hidden());
}

TEST(Terminal, DestructorShowsAHiddenCursorOnce) {
  std::string out;
  {
    Terminal terminal(std::make_unique<AnsiBackend>(out, 2, 1));
    ASSERT_TRUE(terminal.draw(show({"a"})).ok());
    out.clear();
  }
  EXPECT_EQ(out, "\x1b[?25h");
  out.clear();
  {
    Terminal terminal(std::make_unique<AnsiBackend>(out, 2, 1));
    ASSERT_TRUE(terminal.draw(show({"a"})).ok());
    ASSERT_TRUE(terminal.show_cursor().ok());
    out.clear();
  }
  EXPECT_EQ(out, "");
}

class FailingCursor : public MemoryBackend {
 public:
  FailingCursor() : MemoryBackend(2, 1) {}
  Status<> show_cursor() override { return fail("no terminal"); }
};

TEST(Terminal, ReportsACursorThatCannotBeShown) {
  ::testing::internal::CaptureStderr();
  {
    Terminal terminal(std::make_unique<FailingCursor>());
    ASSERT_TRUE(terminal.draw(show({"a"})).ok());
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to show the cursor: no terminal\n");
}

}  // namespace
}  // namespace dyx::tui
