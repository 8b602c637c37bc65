// Progress lines handled per second: a child prints many progress lines, the streaming reader turns each
// into an event.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "services/streaming.hpp"

namespace {

// Writes `lines` progress records, then one final answer line; the percent climbs from 0 to just
// below 100, e.g. lines=4 gives 0, 25, 50, 75.
std::string write_progress_file(int lines) {
  const std::string path = "/tmp/dyx-progress-bench-" + std::to_string(lines) + ".jsonl";
  // The stream is flushed and closed when the function returns, so the file is complete before any
  // cat reads it.
  std::ofstream out(path);
  for (int i = 0; i < lines; ++i) {
    out << R"({"type":"progress","data":{"stage":"build","message":"step )" << i << R"(","percent":)"
        << (i * 100.0 / lines) << "}}\n";
  }
  out << R"({"ok":true,"data":{"done":true}})" << "\n";
  return path;
}

void BM_StreamProgressLines(benchmark::State& state) {
  const int lines = int(state.range(0));
  const std::string path = write_progress_file(lines);
  int64_t events = 0;
  for (auto _ : state) {
    dyx::services::run_streaming_cmd("cat " + path, [&](dyx::state::ProgressEvent event) {
      ++events;
      benchmark::DoNotOptimize(event);
    });
  }
  // events sums over every iteration, and kIsRate divides it by the total run time, giving events
  // per second.
  state.counters["lines_per_s"] = benchmark::Counter(double(events), benchmark::Counter::kIsRate);
  std::remove(path.c_str());
}
BENCHMARK(BM_StreamProgressLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
