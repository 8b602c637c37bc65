// Drawing the output view of a large answer: the cost per frame should follow what is visible, not the size of
// the text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json.hpp"
#include "state/app_state.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "widgets/json_viewer.hpp"

namespace {

std::string pretty_answer(size_t megabytes) {
  dyx::Json items = dyx::Json::array();
  std::string text;
  for (size_t i = 0; text.size() < megabytes << 20; ++i) {
    items.push_back({{"id", i}, {"name", "item " + std::to_string(i)}, {"tags", {"a", "b"}}});
    if (i % 1000 == 999) text = dyx::pretty_json({{"data", {{"items", items}}}});
  }
  return text;
}

void BM_DrawOutputView(benchmark::State& state) {
  dyx::state::AppState app;
  app.output_text.emplace(pretty_answer(size_t(state.range(0))));
  app.output_wrap = state.range(1) != 0;
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 200, 60});
  dyx::tui::Frame frame(buffer);
  dyx::widgets::draw_json(frame, buffer.area(), app);  // first drawing splits the text once
  app.output_scroll = uint16_t(state.range(2));
  for (auto _ : state) {
    buffer.reset();
    dyx::widgets::draw_json(frame, buffer.area(), app);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(app.output_text->line_count()) + " lines");
}
// Arguments: megabytes of pretty JSON, wrap mode, scroll offset in displayed rows.
BENCHMARK(BM_DrawOutputView)
    ->Args({1, 0, 0})
    ->Args({10, 0, 0})
    ->Args({1, 0, 60000})
    ->Args({10, 0, 60000})
    ->Args({10, 1, 60000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
