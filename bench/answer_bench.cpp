// From a command's answer to the text of the output view: reading the child's output, the depth-bounded parse,
// the pretty writer. The floor is the JSON library's own parse and pretty dump of the same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/json.hpp"
#include "services/streaming.hpp"

namespace {

// One array of small objects on one line, about `megabytes` long.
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

void BM_LibraryParseAndDump(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  for (auto _ : state) {
    std::string pretty = dyx::Json::parse(text).dump(2);
    benchmark::DoNotOptimize(pretty.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParseAndDump)->Arg(12)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ParseAndPretty(benchmark::State& state) {
  const std::string& text = answer(size_t(state.range(0)));
  for (auto _ : state) {
    auto parsed = dyx::parse_json(text);
    if (!parsed) std::abort();
    std::string pretty = dyx::pretty_json(*parsed);
    benchmark::DoNotOptimize(pretty.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndPretty)->Arg(12)->Arg(50)->Unit(benchmark::kMillisecond);

// The whole road of a streamed command: spawn, read, parse, then the pretty text the output view shows. The
// second argument prints the answer pretty, over many lines, which the reader joins again.
void BM_StreamedAnswerToText(benchmark::State& state) {
  const bool pretty_printed = state.range(1) != 0;
  const std::string& text = answer(size_t(state.range(0)));
  const std::string path = "/tmp/dyx-answer-bench-" + std::to_string(state.range(0)) + ".json";
  std::ofstream(path) << (pretty_printed ? dyx::Json::parse(text).dump(2) : text) << "\n";
  for (auto _ : state) {
    std::string pretty;
    dyx::services::run_streaming_cmd("cat " + path, [&](dyx::state::ProgressEvent event) {
      if (event.data) pretty = dyx::pretty_json(*event.data);
    });
    if (pretty.empty()) std::abort();
    benchmark::DoNotOptimize(pretty.data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_StreamedAnswerToText)->Args({12, 0})->Args({50, 0})->Args({12, 1})->Unit(benchmark::kMillisecond);

}  // namespace
