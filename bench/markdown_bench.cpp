// A large Markdown document. Its first frame must not wait for the highlighter: reading the file, preparing the
// lines and drawing one frame, beside the floor of only reading the file, in the same run. Colouring every block
// (the worker's share) and a frame deep in the document are measured apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/files.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "tui/key.hpp"
#include "widgets/code_colours.hpp"
#include "widgets/markdown.hpp"

namespace {

constexpr const char* kLanguages[] = {"json", "python", "yaml", "cpp", "unknown-word"};

// About `kilobytes` of text, with one code block per 340 bytes (about 3,000 blocks per megabyte).
std::string document(size_t kilobytes) {
  std::string text = "# Large document\n\n";
  for (size_t i = 0; text.size() < kilobytes << 10; ++i) {
    text += "## Section " + std::to_string(i) + "\n\nSome prose that wraps at narrow widths, with *marks* kept.\n\n";
    text += std::string("```") + kLanguages[i % 5] + "\n";
    text += "{\"id\": " + std::to_string(i) + ", \"name\": \"item\", \"tags\": [\"a\", \"b\"]}\n";
    text += "def f(x):\n    return x * 2  # twice\nkey: [1, 2, 3]\n```\n\n";
    text += std::string(340 - std::min<size_t>(340, text.size() % 340), '.') + "\n";
  }
  return text;
}

// The document in a file of its own for the run.
std::string document_file(size_t kilobytes) {
  const std::string path = "/tmp/dyx-markdown-bench-" + std::to_string(kilobytes) + ".md";
  std::ofstream(path) << document(kilobytes);
  return path;
}

std::string read(const std::string& path) {
  auto text = dyx::platform::read_text_file(path, dyx::platform::kMarkdownFileMaxBytes);
  return text ? std::move(text).value() : std::string();
}

// The floor: the file read into memory, as the worker reads it.
void BM_ReadFile(benchmark::State& state) {
  const std::string path = document_file(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(read(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadFile)->Arg(1024)->Unit(benchmark::kMillisecond);

// What the user waits for: the file read, the widget built, one frame drawn (code still plain).
void BM_FirstFrame(benchmark::State& state) {
  const std::string path = document_file(size_t(state.range(0)));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 200, 60});
  size_t blocks = 0;
  for (auto _ : state) {
    auto widget = dyx::widgets::MarkdownWidget::from_text("Doc", read(path));
    buffer.reset();
    dyx::tui::Frame frame(buffer);
    widget->render(frame, buffer.area(), true, 0);
    blocks = widget->startup().size();
    benchmark::DoNotOptimize(buffer);
  }
  state.SetLabel(blocks ? "code coloured by a worker" : "no code");
  std::remove(path.c_str());
}
BENCHMARK(BM_FirstFrame)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// The worker's share: every block of the document coloured, off the main thread.
void BM_ColourEveryBlock(benchmark::State& state) {
  const std::string text = document(size_t(state.range(0)));
  (void)dyx::widgets::highlight_block({0, 1, "1", "json"});  // loads the highlighter once
  size_t blocks = 0;
  for (auto _ : state) {
    dyx::widgets::MarkdownDocument prepared = dyx::widgets::prepare_markdown(text);
    blocks = prepared.blocks.size();
    dyx::widgets::CodeColours colours(std::move(prepared.blocks));
    while (colours.colour_next()) {
    }
    benchmark::DoNotOptimize(colours.take());
  }
  state.SetLabel(std::to_string(blocks) + " blocks");
}
BENCHMARK(BM_ColourEveryBlock)->Arg(1024)->Unit(benchmark::kMillisecond);

// A block holding one line of `kilobytes`: past the bound it stays plain, so its cost no longer grows with the
// square of its length.
void BM_ColourLongLine(benchmark::State& state) {
  const dyx::widgets::CodeBlock block{0, 1, "echo " + std::string(size_t(state.range(0)) << 10, 'x'), "bash"};
  (void)dyx::widgets::highlight_block({0, 1, "1", "bash"});
  for (auto _ : state) benchmark::DoNotOptimize(dyx::widgets::highlight_block(block));
}
BENCHMARK(BM_ColourLongLine)->Arg(3)->Arg(200)->Unit(benchmark::kMillisecond);

// Arguments: kilobytes of document, percent of the rows scrolled past.
void BM_DrawFrame(benchmark::State& state) {
  auto widget = dyx::widgets::MarkdownWidget::from_text("Doc", document(size_t(state.range(0))));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 100, 40});
  dyx::tui::Frame frame(buffer);
  widget->render(frame, buffer.area(), true, 0);  // indexes the rows once
  widget->on_key(dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::End));
  widget->render(frame, buffer.area(), true, 0);
  const size_t last = widget->scroll();
  widget->on_key(dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::Home));
  for (size_t i = 0; i < last * size_t(state.range(1)) / 100; ++i) {
    widget->on_key(dyx::tui::KeyCode::of(dyx::tui::KeyCode::Kind::Down));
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
