// From a command's answer to the text of the output view, for an answer of 31 MB (200,000 objects). Beside the
// floor (the JSON library's own parse, building nothing) and today's writer (the value tree and its pretty
// dump), the direct writer and the program's whole road to the first frame (its CPU time counts every thread).
// `extra_peak_MB` is the memory the work takes beyond what the process held before it, measured in a child
// process.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "app/update.hpp"
#include "platform/json.hpp"
#include "platform/os_compat.hpp"
#include "platform/pretty_json_text.hpp"
#include "platform/process.hpp"
#include "services/streaming.hpp"
#include "tui/memory_backend.hpp"
#include "tui/terminal.hpp"
#include "ui/delivery.hpp"
#include "ui/effect_runner.hpp"
#include "ui/runtime.hpp"
#include "ui/screen.hpp"
#include "ui/startup.hpp"

namespace {

constexpr int64_t kMegabytes = 31;

// One array of small objects with unsorted keys, on one line, about `megabytes` long.
const std::string& answer(size_t megabytes) {
  static std::string cached[64];
  std::string& text = cached[megabytes];
  if (!text.empty()) return text;
  text = R"({"ok":true,"data":{"items":[)";
  for (size_t i = 0; text.size() < megabytes * 1'000'000; ++i) {
    if (i > 0) text += ',';
    text += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) +
            R"(","state":"running","owner":"someone@example.org","tags":["alpha","beta","gamma"],"size":)" +
            std::to_string(i * 37 % 100000) + R"(,"ready":true})";
  }
  text += "]}}";
  return text;
}

long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// Peak resident memory of `work` beyond what the process held before it, in MB. Runs in a child process whose
// high-water mark is reset first (Linux).
double extra_peak_mb(const std::function<void()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Free memory kept from earlier work would serve the work's allocations unseen.
    dyx::platform::release_free_memory();
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kb("VmRSS:");
    work();
    const double mb = double(status_kb("VmHWM:") - before) / 1024.0;
    if (::write(fds[1], &mb, sizeof mb) != sizeof mb) std::_Exit(1);
    std::_Exit(0);
  }
  ::close(fds[1]);
  double mb = -1;
  if (::read(fds[0], &mb, sizeof mb) != sizeof mb) mb = -1;
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return mb;
}

void report(benchmark::State& state, const std::string& text, const std::function<void()>& once) {
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
  state.counters["answer_MB"] = double(text.size()) / (1 << 20);
  state.counters["extra_peak_MB"] = extra_peak_mb(once);
}

struct NoBuilding : nlohmann::json_sax<dyx::Json> {
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// The floor: the library reads every token and builds nothing.
void BM_FloorLibraryParseOnly(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  const auto once = [&] {
    NoBuilding sax;
    if (!dyx::Json::sax_parse(text, &sax)) std::abort();
  };
  for (auto _ : state) once();
  report(state, text, once);
}
BENCHMARK(BM_FloorLibraryParseOnly)->Arg(kMegabytes)->Unit(benchmark::kMillisecond);

// Today's writer: the depth-bounded parse into a value tree, then its pretty dump.
void BM_ValueTreeAndDump(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  const auto once = [&] {
    auto parsed = dyx::parse_json(text);
    if (!parsed) std::abort();
    std::string pretty = dyx::pretty_json(*parsed);
    benchmark::DoNotOptimize(pretty.data());
  };
  for (auto _ : state) once();
  report(state, text, once);
}
BENCHMARK(BM_ValueTreeAndDump)->Arg(kMegabytes)->Unit(benchmark::kMillisecond);

void BM_DirectPrettyWriter(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  const auto once = [&] {
    auto pretty = dyx::pretty_json_text(text);
    if (!pretty) std::abort();
    benchmark::DoNotOptimize(pretty->data());
  };
  for (auto _ : state) once();
  report(state, text, once);
}
BENCHMARK(BM_DirectPrettyWriter)->Arg(kMegabytes)->Unit(benchmark::kMillisecond);

// A file holding the answer on one line, for the commands of the roads below.
struct AnswerFile {
  std::string path = "/tmp/dyx-answer-bench-" + std::to_string(::getpid()) + ".json";
  explicit AnswerFile(const std::string& text) { std::ofstream(path) << text << "\n"; }
  ~AnswerFile() { std::remove(path.c_str()); }
};

void draw_first_frame(dyx::state::AppState& app) {
  dyx::tui::Terminal terminal(std::make_unique<dyx::tui::MemoryBackend>(200, 60));
  if (!terminal.draw([&](dyx::tui::Frame& frame) { dyx::ui::draw_screen(frame, app); })) std::abort();
}

dyx::state::AppState app_with(const dyx::model::MenuItem& item) {
  return dyx::ui::build_initial_state(dyx::model::AppConfig{std::nullopt, std::nullopt, {item}});
}

// The program's road: Enter on an entry whose command prints the answer, the streaming worker, the answer's
// delivery, and the first frame of the output view on a 200x60 screen.
void BM_EnterToFirstFrame(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  const AnswerFile file(text);
  dyx::model::MenuItem item;
  item.id = "big";
  item.title = "Big answer";
  item.command = "cat " + file.path;
  const auto once = [&] {
    dyx::state::AppState app = app_with(item);
    dyx::ui::Runtime runtime = dyx::ui::Runtime::open();
    dyx::ui::run_effects(app, runtime, dyx::app::update(app, dyx::state::msgs::ActivateMenuItem{item}));
    while (!app.output_text) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      dyx::ui::deliver_progress_events(app, runtime);
    }
    draw_first_frame(app);
  };
  for (auto _ : state) once();
  report(state, text, once);
}
BENCHMARK(BM_EnterToFirstFrame)->Arg(kMegabytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same road with the value tree in it, as the program took it before the direct writer: the line parsed
// into a tree on the worker, its pretty dump, then the first frame.
void BM_ValueTreeRoadToFirstFrame(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  const AnswerFile file(text);
  const auto once = [&] {
    dyx::state::AppState app = app_with({});
    std::optional<dyx::Json> value;
    auto run = dyx::platform::run_lines({{"cat", file.path}, {}}, dyx::platform::LongLines::AnswerBound,
                                        [&](std::span<const std::string_view> lines) {
                                          value = dyx::parse_json(lines.front()).value();
                                          return dyx::platform::LineFlow::Stop;
                                        });
    if (!run || !value) std::abort();
    app.output_text.emplace(dyx::pretty_json(*value));
    value.reset();
    app.view = dyx::state::View::Json;
    draw_first_frame(app);
  };
  for (auto _ : state) once();
  report(state, text, once);
}
BENCHMARK(BM_ValueTreeRoadToFirstFrame)->Arg(kMegabytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The whole road of a streamed command: spawn, read, then the pretty text the output view shows. The
// second argument prints the answer pretty, over many lines, which the reader joins again.
void BM_StreamedAnswerToText(benchmark::State& state) {
  const bool pretty_printed = state.range(1) != 0;
  const std::string& text = answer(size_t(state.range(0)));
  const std::string path = "/tmp/dyx-answer-bench-" + std::to_string(state.range(0)) + ".json";
  std::ofstream(path) << (pretty_printed ? dyx::Json::parse(text).dump(2) : text) << "\n";
  for (auto _ : state) {
    std::string pretty;
    dyx::services::run_streaming_cmd("cat " + path, [&](dyx::state::ProgressEvent event) {
      if (event.answer) pretty = std::move(*event.answer);
    });
    if (pretty.empty()) std::abort();
    benchmark::DoNotOptimize(pretty.data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_StreamedAnswerToText)->Args({12, 0})->Args({50, 0})->Args({12, 1})->Unit(benchmark::kMillisecond);

}  // namespace
