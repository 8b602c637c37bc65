// Cost of one frame on a 200x60 screen: drawing, diffing and the bytes sent to the terminal.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "tui/ansi_backend.hpp"
#include "tui/block.hpp"
#include "tui/layout.hpp"
#include "tui/list.hpp"
#include "tui/paragraph.hpp"
#include "tui/terminal.hpp"

namespace {

using namespace dyx::tui;

constexpr uint16_t kWidth = 200;
constexpr uint16_t kHeight = 60;

// A screen like the real one: a menu list, a wrapped pane of styled JSON-like text, a status row.
void draw_screen(Frame& frame, uint64_t seed) {
  // The status row takes exactly one line at the bottom and the rest goes to the top; on a
  // 200-column screen the 25/75 split gives the menu 50 columns and the output pane 150.
  const auto rows = split(frame.area(), Direction::Vertical, {Constraint::min(0), Constraint::length(1)});
  const auto cols = split(rows[0], Direction::Horizontal, {Constraint::percentage(25), Constraint::percentage(75)});

  std::vector<Line> menu;
  for (uint64_t i = 0; i < 60; ++i) {
    // The "> " marker sits on entry seed % 60, so each new seed moves it to another row of the
    // menu.
    menu.emplace_back((i == seed % 60 ? "> " : "  ") + std::string("menu entry ") + std::to_string(i));
  }
  frame.render_widget(List(std::move(menu)).block(Block().borders(Borders::All).title("Menu")), cols[0]);

  static const char* const kValues[] = {
      "\"a value with some words in it, 日本語 too\"",
      "12345.678",
      "[\"several\", \"short\", \"strings\", \"in\", \"a\", \"list\", \"that\", \"goes\", \"on\", \"and\", \"on\"]",
  };
  const Style value_styles[] = {Style{}.with_fg(colors::Orange).bold(), Style{}.with_fg(colors::Green),
                                Style{}.with_fg(Color::rgb(120, 180, 250)).italic()};
  std::vector<Line> text;
  for (uint64_t i = 0; i < 80; ++i) {
    // Rotating the value kind with the seed changes the value and its style on every row between
    // consecutive frames, not only the key numbers.
    const uint64_t k = (i + seed) % 3;
    text.emplace_back(std::vector<Span>{
        Span("  \"key_" + std::to_string(i * 31 + seed) + "\": ", Style{}.with_fg(colors::Cyan)),
        Span(kValues[k], value_styles[k]), Span(",")});
  }
  // The scroll offset cycles through 0 to 6 as the seed grows, so consecutive frames shift the
  // wrapped text by one row, except at the wrap from 6 back to 0.
  frame.render_widget(Paragraph(std::move(text))
                          .wrap(Wrap{true})
                          .scroll(uint16_t(seed % 7))
                          .block(Block().borders(Borders::All).title("Output").border_style(
                              Style{}.with_fg(colors::Orange))),
                      cols[1]);
  frame.render_widget(Paragraph({Line::styled("status: running " + std::to_string(seed), Style{}.with_fg(colors::Magenta))}),
                      rows[1]);
}

// Holds one terminal writing into an in-memory string; the raw backend pointer stays usable for
// reading the byte count while the terminal owns the backend.
struct Screen {
  std::string out;
  // Declared before `terminal`, so its nullptr initializer runs first and `make` then overwrites
  // it; declared after, the initializer would reset the pointer that `make` had set.
  AnsiBackend* backend = nullptr;
  Terminal terminal;

  Screen() : terminal(make(out, backend)) {}
  static std::unique_ptr<Backend> make(std::string& sink, AnsiBackend*& raw) {
    auto b = std::make_unique<AnsiBackend>(sink, kWidth, kHeight);
    raw = b.get();
    return b;
  }
  void frame(const std::function<void(Frame&)>& draw) {
    // The sink is emptied so it never grows across frames; the byte counts come from the backend's
    // running total instead.
    out.clear();
    if (!terminal.draw(draw).ok()) std::abort();
  }
};

// The output pane scrolls by one row at every frame: most of its cells change.
void BM_FullFrameChanged(benchmark::State& state) {
  Screen screen;
  // The first frame paints the whole screen from nothing; taking `before` after it keeps that
  // one-off cost out of bytes/frame.
  screen.frame([](Frame& f) { draw_screen(f, 0); });
  const std::size_t before = screen.backend->bytes_written();
  uint64_t seed = 1;
  for (auto _ : state) screen.frame([&](Frame& f) { draw_screen(f, seed++); });
  // The bytes written since the first frame, divided by the iterations, give the average per
  // measured frame.
  state.counters["bytes/frame"] =
      benchmark::Counter(double(screen.backend->bytes_written() - before) / double(state.iterations()));
}
BENCHMARK(BM_FullFrameChanged);

// A pane of Thai and Devanagari, whose clusters terminals draw wider than counted, scrolling by one row at every
// frame (argument 1); its floor is the same pane in Latin letters of the same width (argument 0).
void BM_ScriptsFrameChanged(benchmark::State& state) {
  const bool scripts = state.range(0) == 1;
  std::vector<std::string> lines;
  for (uint64_t i = 0; i < 90; ++i) {
    std::string line = std::to_string(i * 7919) + " ";
    // The two branches build words that the header comment says are of the same width, so the two
    // arguments differ only in script.
    const char* word = !scripts ? (i % 2 ? "abc " : "xyz ")
                                : i % 2 ? "\u0E01\u0E33\u0E25\u0E31\u0E07 " : "\u0915\u093F\u0924\u093E\u092C ";
    for (int k = 0; k < 40; ++k) line += word;
    lines.push_back(std::move(line));
  }
  const auto draw = [&lines](Frame& f, uint64_t seed) {
    // The lines are converted afresh on each frame, so that conversion is part of the measured
    // cost.
    std::vector<Line> text(lines.begin(), lines.end());
    f.render_widget(Paragraph(std::move(text)).scroll(uint16_t(seed % 7)).block(Block().borders(Borders::All)),
                    f.area());
  };
  Screen screen;
  screen.frame([&](Frame& f) { draw(f, 0); });
  const std::size_t before = screen.backend->bytes_written();
  uint64_t seed = 1;
  for (auto _ : state) screen.frame([&](Frame& f) { draw(f, seed++); });
  state.counters["bytes/frame"] =
      benchmark::Counter(double(screen.backend->bytes_written() - before) / double(state.iterations()));
}
BENCHMARK(BM_ScriptsFrameChanged)->Arg(0)->Arg(1);

// Every frame is drawn with seed 0, exactly as the first, so the counter shows what the terminal
// still sends when no cell differs.
void BM_UnchangedFrame(benchmark::State& state) {
  Screen screen;
  screen.frame([](Frame& f) { draw_screen(f, 0); });
  const std::size_t before = screen.backend->bytes_written();
  for (auto _ : state) screen.frame([](Frame& f) { draw_screen(f, 0); });
  state.counters["bytes/frame"] =
      benchmark::Counter(double(screen.backend->bytes_written() - before) / double(state.iterations()));
}
BENCHMARK(BM_UnchangedFrame);

// 1 % of the cells (120) change at every frame, scattered over the screen.
void BM_OnePercentChanged(benchmark::State& state) {
  Screen screen;
  uint64_t flip = 0;
  const auto draw = [&](Frame& f) {
    draw_screen(f, 0);
    // Alternating the mark makes each of the marked cells differ from the previous frame.
    const char* mark = flip % 2 ? "#" : "*";
    // 200 × 60 / 100 = 120 cells; 7919 shares no factor with 12,000, so the 120 cells are
    // distinct, e.g. i = 1 gives cell 7919, column 119, row 39.
    for (uint32_t i = 0; i < kWidth * kHeight / 100; ++i) {
      const uint32_t cell = (i * 7919u) % (uint32_t(kWidth) * kHeight);
      f.buffer().set_string(uint16_t(cell % kWidth), uint16_t(cell / kWidth), mark, Style{}, 1);
    }
  };
  screen.frame(draw);
  const std::size_t before = screen.backend->bytes_written();
  for (auto _ : state) {
    ++flip;
    screen.frame(draw);
  }
  state.counters["bytes/frame"] =
      benchmark::Counter(double(screen.backend->bytes_written() - before) / double(state.iterations()));
}
BENCHMARK(BM_OnePercentChanged);

// The terminal's own share: clearing the next buffer, diffing it, encoding nothing.
void BM_ResetAndDiffOnly(benchmark::State& state) {
  Screen screen;
  Buffer picture(Rect{0, 0, kWidth, kHeight});
  Frame painter(picture);
  draw_screen(painter, 0);
  // Assigning the prepared picture replaces drawing with a buffer copy, and an identical picture
  // each frame leaves the diff nothing to encode.
  const auto copy = [&](Frame& f) { f.buffer() = picture; };
  screen.frame(copy);
  for (auto _ : state) screen.frame(copy);
}
BENCHMARK(BM_ResetAndDiffOnly);

}  // namespace
