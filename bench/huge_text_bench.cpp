// Huge texts from untrusted sources on screen: an error text, a child's title, a logo. A frame and a key should
// cost what is visible. The floor of each is the same with a short text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "ui/key_dispatch.hpp"
#include "widgets/banner.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/menu_list.hpp"

namespace {

using Kind = dyx::tui::KeyCode::Kind;

std::string words(size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  for (size_t i = 0; text.size() < bytes; ++i) {
    text += "word";
    text += std::to_string(i % 1000);
    text += ' ';
  }
  return text;
}

// The part of the screen that shows the text, drawn after each key (Down and Up in turn).
template <class Draw>
void key_and_frame(benchmark::State& state, dyx::state::AppState& app, Draw draw) {
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 160, 50});
  dyx::tui::Frame frame(buffer);
  draw(frame, buffer.area(), app);
  bool down = true;
  dyx::ui::Runtime runtime;
  for (auto _ : state) {
    dyx::ui::dispatch_key(app, runtime, dyx::tui::KeyEvent{dyx::tui::KeyCode::of(down ? Kind::Down : Kind::Up), {}});
    down = !down;
    buffer.reset();
    draw(frame, buffer.area(), app);
    benchmark::ClobberMemory();
  }
}

// A failing command's standard error in the output view.
void BM_ErrorText(benchmark::State& state) {
  dyx::state::AppState app;
  app.view = dyx::state::View::Json;
  app.error_text = "Command failed: app run\n" + words(size_t(state.range(0)));
  key_and_frame(state, app, dyx::widgets::draw_json);
}
// The floor is an error that just fills the view.
BENCHMARK(BM_ErrorText)->Arg(8 << 10)->Arg(20 << 20)->Unit(benchmark::kMicrosecond);

// A loaded child whose title is huge, in the navigation list.
void BM_ChildTitle(benchmark::State& state) {
  dyx::state::AppState app;
  dyx::model::MenuItem lazy;
  lazy.id = "l";
  lazy.title = "Lazy";
  lazy.widget = "lazy_items";
  app.config.menu.push_back(lazy);
  app.children["menu:l"] = {dyx::Json{{"id", "a"}, {"title", words(size_t(state.range(0)))}}, dyx::Json{{"id", "b"}}};
  app.expanded.insert("menu:l");
  app.selected = 1;
  key_and_frame(state, app, dyx::widgets::draw_menu);
}
BENCHMARK(BM_ChildTitle)->Arg(100)->Arg(20 << 20)->Unit(benchmark::kMicrosecond);

// A logo of many long lines.
void BM_Logo(benchmark::State& state) {
  dyx::state::AppState app;
  const size_t total = size_t(state.range(0));
  const size_t line = std::min<size_t>(total, 100'000);
  for (size_t done = 0; done < total; done += line) app.logo_lines.push_back(words(line));
  key_and_frame(state, app, dyx::widgets::draw_banner);
}
BENCHMARK(BM_Logo)->Arg(100)->Arg(100 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
