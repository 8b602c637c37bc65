// A large Markdown document: building it once (line splitting and highlighting of every code block) should grow
// linearly with its size, and drawing a frame should cost the same at the top and deep down.
#include <benchmark/benchmark.h>

#include <string>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "tui/key.hpp"
#include "widgets/markdown.hpp"

namespace {

constexpr const char* kLanguages[] = {"json", "python", "yaml", "cpp", "unknown-word"};

// About `kilobytes` of text, with one code block per 512 bytes (2,000 blocks per megabyte).
std::string document(size_t kilobytes) {
  std::string text = "# Large document\n\n";
  for (size_t i = 0; text.size() < kilobytes << 10; ++i) {
    text += "## Section " + std::to_string(i) + "\n\nSome prose that wraps at narrow widths, with *marks* kept.\n\n";
    text += std::string("```") + kLanguages[i % 5] + "\n";
    text += "{\"id\": " + std::to_string(i) + ", \"name\": \"item\", \"tags\": [\"a\", \"b\"]}\n";
    text += "def f(x):\n    return x * 2  # twice\nkey: [1, 2, 3]\n```\n\n";
    text += std::string(512 - std::min<size_t>(512, text.size() % 512), '.') + "\n";
  }
  return text;
}

void BM_BuildDocument(benchmark::State& state) {
  const std::string text = document(size_t(state.range(0)));
  dyx::widgets::MarkdownWidget::from_text("warm-up", "```json\n1\n```");  // loads the highlighter once
  size_t lines = 0;
  for (auto _ : state) {
    auto widget = dyx::widgets::MarkdownWidget::from_text("Doc", text);
    lines = widget->lines().size();
    benchmark::DoNotOptimize(widget);
  }
  state.SetLabel(std::to_string(lines) + " lines");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BuildDocument)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Arguments: kilobytes of document, percent of the rows scrolled past.
void BM_DrawFrame(benchmark::State& state) {
  auto widget = dyx::widgets::MarkdownWidget::from_text("Doc", document(size_t(state.range(0))));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 100, 40});
  dyx::tui::Frame frame(buffer);
  widget->render(frame, buffer.area(), true, 0);  // indexes the rows once
  widget->on_key({dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::End), {}});
  widget->render(frame, buffer.area(), true, 0);
  const size_t last = widget->scroll();
  widget->on_key({dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::Home), {}});
  for (size_t i = 0; i < last * size_t(state.range(1)) / 100; ++i) {
    widget->on_key({dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::Down), {}});
  }
  for (auto _ : state) {
    buffer.reset();
    widget->render(frame, buffer.area(), true, 0);
    benchmark::ClobberMemory();
  }
  state.SetLabel("row " + std::to_string(widget->scroll()) + " of " + std::to_string(last + 38));
}
BENCHMARK(BM_DrawFrame)
    ->Args({1, 0})  // the floor: a tiny document
    ->Args({1024, 0})
    ->Args({1024, 90})
    ->Args({4096, 0})
    ->Args({4096, 90})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
