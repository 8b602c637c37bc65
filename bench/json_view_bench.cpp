// Drawing the output view and a text pane of a large answer: the cost per frame should follow what is visible,
// not the size of the text or the scroll position. The floor is the same view of a one-screen text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json.hpp"
#include "state/app_state.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "ui/key_dispatch.hpp"
#include "widgets/json_viewer.hpp"

namespace {

using Kind = dyx::tui::KeyCode::Kind;

// Pretty JSON of at least `kilobytes`, written once per doubling of the items.
std::string pretty_answer(size_t kilobytes) {
  dyx::Json items = dyx::Json::array();
  std::string text;
  for (size_t goal = 16; text.size() < kilobytes << 10; goal *= 2) {
    for (size_t i = items.size(); i < goal; ++i) {
      items.push_back({{"id", i}, {"name", "item " + std::to_string(i)}, {"tags", {"a", "b"}}});
    }
    text = dyx::pretty_json({{"data", {{"items", items}}}});
  }
  return text;
}

// Where the view is scrolled to.
enum Position { Top, Row60000, End };

dyx::tui::KeyEvent key(Kind kind) { return dyx::tui::KeyEvent{dyx::tui::KeyCode::of(kind), {}}; }

void draw_output(benchmark::State& state, std::string text) {
  dyx::state::AppState app;
  app.view = dyx::state::View::Json;
  app.output_text.emplace(std::move(text));
  app.output_wrap = state.range(1) != 0;
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 200, 60});
  dyx::tui::Frame frame(buffer);
  dyx::widgets::draw_json(frame, buffer.area(), app);  // the first drawing does the once-per-text work
  if (state.range(2) == Row60000) app.output_scroll = 60000;
  dyx::ui::Runtime runtime;
  if (state.range(2) == End) dyx::ui::dispatch_key(app, runtime, key(Kind::End));
  for (auto _ : state) {
    buffer.reset();
    dyx::widgets::draw_json(frame, buffer.area(), app);
    benchmark::ClobberMemory();
  }
  state.SetLabel("scroll " + std::to_string(app.output_scroll));
}

// Arguments: kilobytes of pretty JSON, wrap mode, position.
void BM_DrawOutputView(benchmark::State& state) { draw_output(state, pretty_answer(size_t(state.range(0)))); }
BENCHMARK(BM_DrawOutputView)
    ->Args({4, 0, Top})
    ->Args({1 << 10, 0, Top})
    ->Args({1 << 10, 0, End})
    ->Args({10 << 10, 0, Row60000})
    ->Args({10 << 10, 0, End})
    ->Args({10 << 10, 1, End})
    ->Args({50 << 10, 0, Row60000})
    ->Args({50 << 10, 0, End})
    ->Unit(benchmark::kMicrosecond);

// An answer written on one line: the whole text is one wrapped line.
void BM_DrawOneLineOutput(benchmark::State& state) {
  std::string text = dyx::Json::parse(pretty_answer(size_t(state.range(0)))).dump();
  draw_output(state, std::move(text));
}
// The floor is a one-line answer that just fills the screen.
BENCHMARK(BM_DrawOneLineOutput)->Args({32, 0, Top})->Args({20 << 10, 0, End})->Unit(benchmark::kMicrosecond);

// The same text in a pane, scrolled to its end.
void BM_DrawPane(benchmark::State& state) {
  auto viewer = dyx::widgets::JsonViewerWidget::from_text("Pane B", pretty_answer(size_t(state.range(0))));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 120, 50});
  dyx::tui::Frame frame(buffer);
  viewer->render(frame, buffer.area(), true, 0);
  viewer->on_key(dyx::tui::KeyCode::of(Kind::End));
  for (auto _ : state) {
    buffer.reset();
    viewer->render(frame, buffer.area(), true, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPane)->Arg(4)->Arg(10 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
