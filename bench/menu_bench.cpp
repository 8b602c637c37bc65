// The navigation list with a big loaded tree: a key and a frame should cost what the window shows, not what the
// tree holds. The floor is the same with ten children.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "nav/flatten.hpp"
#include "ui/key_dispatch.hpp"
#include "widgets/menu_list.hpp"

namespace {

using Kind = dyx::tui::KeyCode::Kind;

dyx::state::AppState tree(size_t children) {
  dyx::state::AppState app;
  dyx::model::MenuItem lazy;
  lazy.id = "big";
  lazy.title = "Big";
  lazy.widget = "lazy_items";
  app.config.menu.push_back(lazy);
  std::vector<dyx::Json> list;
  list.reserve(children);
  for (size_t i = 0; i < children; ++i) {
    const std::string n = std::to_string(i);
    list.push_back({{"id", std::string("c").append(n)}, {"title", std::string("Child ").append(n)},
                    {"command", std::string("app show ").append(n)}, {"labels", {"x", "y", "z"}}});
  }
  app.children["menu:big"] = dyx::model::ChildList(list);
  app.expanded.insert("menu:big");
  app.menu.viewport = 58;
  app.menu.selected = children / 2;
  app.menu.offset = children / 2;
  return app;
}

void BM_MenuFrame(benchmark::State& state) {
  dyx::state::AppState app = tree(size_t(state.range(0)));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 200, 60});
  dyx::tui::Frame frame(buffer);
  dyx::widgets::draw_menu(frame, buffer.area(), app);
  for (auto _ : state) {
    buffer.reset();
    dyx::widgets::draw_menu(frame, buffer.area(), app);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuFrame)->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Down and Up in turn, so the selection stays where it is.
void BM_MenuKey(benchmark::State& state) {
  dyx::state::AppState app = tree(size_t(state.range(0)));
  dyx::ui::Runtime runtime;
  dyx::ui::dispatch_key(app, runtime, dyx::tui::KeyEvent{dyx::tui::KeyCode::of(Kind::Up), {}});  // just loaded
  bool down = true;
  for (auto _ : state) {
    const auto key = dyx::tui::KeyEvent{dyx::tui::KeyCode::of(down ? Kind::Down : Kind::Up), {}};
    dyx::ui::dispatch_key(app, runtime, key);
    down = !down;
  }
}
BENCHMARK(BM_MenuKey)->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Six letters of a filter typed one at a time, each drawn, beside one flatten of the whole tree: a letter that
// only narrows the query filters the rows the last one kept.
void BM_MenuFilterTyped(benchmark::State& state) {
  dyx::state::AppState app = tree(size_t(state.range(0)));
  dyx::tui::Buffer buffer(dyx::tui::Rect{0, 0, 200, 60});
  dyx::tui::Frame frame(buffer);
  const std::string query = "ild 42";
  for (auto _ : state) {
    state.PauseTiming();
    app.menu_filter.clear();
    dyx::widgets::draw_menu(frame, buffer.area(), app);
    state.ResumeTiming();
    for (size_t typed = 1; typed <= query.size(); ++typed) {
      app.menu_filter = query.substr(0, typed);
      buffer.reset();
      dyx::widgets::draw_menu(frame, buffer.area(), app);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuFilterTyped)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_MenuFlattenOnce(benchmark::State& state) {
  dyx::state::AppState app = tree(size_t(state.range(0)));
  for (auto _ : state) {
    app.nav_rows.built = false;
    benchmark::DoNotOptimize(dyx::nav::flatten_nodes(app).size());
  }
}
BENCHMARK(BM_MenuFlattenOnce)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
