// A burst of input into the menu filter, from the bytes the terminal sends to the frame that shows it, as the
// loop handles it: every event waiting is taken before the one frame is drawn. A 100 KB bracketed paste, and
// 100 KB typed (or sent by a terminal without bracketed paste), beside the floor: one typed key and its frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/os_compat.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/terminal.hpp"
#include "tui/terminal_input.hpp"
#include "ui/key_dispatch.hpp"
#include "ui/screen.hpp"

namespace {

using namespace dyx;

constexpr size_t kBurstBytes = 100'000;

struct Rig {
  int fds[2] = {-1, -1};
  std::string sink;
  tui::Terminal terminal{std::make_unique<tui::AnsiBackend>(sink, 200, 60)};
  state::AppState app;
  ui::Runtime runtime;
  std::unique_ptr<tui::TerminalInput> input;

  Rig() {
    if (!platform::open_pipe(fds, platform::PipeMode::NonBlocking)) std::abort();
#ifdef F_SETPIPE_SZ
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);  // the whole burst fits, as it would in a terminal's buffer
#endif
    input = std::make_unique<tui::TerminalInput>(fds[0]);
    for (int i = 0; i < 50; ++i) {
      model::MenuItem item;
      item.id = "i" + std::to_string(i);
      item.title = "Entry number " + std::to_string(i);
      app.config.menu.push_back(item);
    }
    frame();
  }
  ~Rig() {
    ::close(fds[0]);
    ::close(fds[1]);
  }

  void frame() {
    sink.clear();
    (void)terminal.draw([&](tui::Frame& frame) { ui::draw_screen(frame, app); });
  }

  // The filter prompt open and empty, as after "/".
  void reset() {
    app.menu_prompt.emplace("/");
    app.menu_filter.clear();
    frame();
  }

  // The bytes arrive; the loop takes every event waiting, then draws.
  void burst_to_frame(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) std::abort();
      done += size_t(n);
    }
    for (auto ready = input->poll(std::chrono::seconds(5)); ready && *ready;
         ready = input->poll(std::chrono::milliseconds(0))) {
      auto event = input->read();
      if (!event) std::abort();
      if (const auto* key = std::get_if<tui::KeyEvent>(&*event)) (void)ui::dispatch_key(app, runtime, *key);
      if (const auto* paste = std::get_if<tui::PasteEvent>(&*event)) ui::dispatch_paste(app, runtime, *paste);
    }
    frame();
  }
};

std::string words(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "Entry number " + std::to_string(text.size()) + " ";
  text.resize(bytes);
  return text;
}

void run(benchmark::State& state, const std::string& bytes) {
  Rig rig;
  for (auto _ : state) {
    state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
    rig.burst_to_frame(bytes);
  }
  state.counters["filter_bytes"] = double(rig.app.menu_filter.size());
}

void BM_FloorOneKey(benchmark::State& state) { run(state, "E"); }
void BM_PasteBurst(benchmark::State& state) { run(state, "\x1b[200~" + words(kBurstBytes) + "\x1b[201~"); }
void BM_TypedBurst(benchmark::State& state) { run(state, words(kBurstBytes)); }

}  // namespace

BENCHMARK(BM_FloorOneKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasteBurst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedBurst)->Unit(benchmark::kMicrosecond);
