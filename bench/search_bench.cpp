// Searching a 50 MB answer as the output view holds it: the first search (which finds the first match and counts
// them all) and each "n" after it. The floor is memmem over the same bytes: one pass that counts the matches.
#include <benchmark/benchmark.h>
#include <string.h>

#include <string>

#include "platform/line_text.hpp"
#include "tui/text_search.hpp"

namespace {

constexpr size_t kAnswerBytes = 50u << 20;

// A pretty-printed answer of about 50 MB. Long: strings of one kilobyte, one per line (about 50,000 lines).
// Short: records of short fields (about 2 million lines). The line at 80% holds the one "Needle-4711".
const dyx::platform::LineText& answer(bool long_lines) {
  static auto* texts = new dyx::platform::LineText[2];
  dyx::platform::LineText& text = texts[long_lines ? 1 : 0];
  if (!text.str().empty()) return text;
  std::string out = "{\n  \"data\": {\n    \"items\": [\n";
  bool placed = false;
  for (size_t i = 0; out.size() < kAnswerBytes; ++i) {
    const bool needle = !placed && out.size() > kAnswerBytes / 5 * 4;
    placed = placed || needle;
    if (long_lines) {
      out += "      \"" + std::string(needle ? "Needle-4711" : "") + std::string(1000, 'x') + "\",\n";
    } else {
      out += "      {\n        \"host\": \"" + std::string(needle ? "Needle-4711" : "host-") + std::to_string(i) +
             "\",\n        \"port\": 8080,\n        \"up\": true\n      },\n";
    }
  }
  out += "    ]\n  }\n}\n";
  text = dyx::platform::LineText(std::move(out));
  (void)text.line(0);  // the view found the lines when it drew them
  return text;
}

// Arguments: long lines (1) or short ones (0); the query: 0 a frequent one, 1 the rare one ignoring case (no
// upper-case letter), 2 the rare one exactly.
std::string query_of(const benchmark::State& state) {
  if (state.range(1) == 1) return "needle-4711";
  if (state.range(1) == 2) return "Needle-4711";
  return state.range(0) == 1 ? "xxxxxxxxxx" : "host";
}

void BM_SearchFirst(benchmark::State& state) {
  const auto& text = answer(state.range(0) == 1);
  size_t total = 0;
  for (auto _ : state) {
    dyx::tui::TextSearch search(dyx::tui::SearchPattern(query_of(state)), text, 0);
    total = search.total();
    benchmark::DoNotOptimize(search.current());
  }
  state.counters["matches"] = double(total);
}
BENCHMARK(BM_SearchFirst)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// With a single match, "n" goes all the way round the text to find it again.
void BM_SearchNext(benchmark::State& state) {
  const auto& text = answer(state.range(0) == 1);
  dyx::tui::TextSearch search(dyx::tui::SearchPattern(query_of(state)), text, 0);
  for (auto _ : state) {
    search.next(text);
    benchmark::DoNotOptimize(search.current());
  }
}
BENCHMARK(BM_SearchNext)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// "N": the text is scanned backwards in growing blocks.
void BM_SearchPrevious(benchmark::State& state) {
  const auto& text = answer(state.range(0) == 1);
  dyx::tui::TextSearch search(dyx::tui::SearchPattern(query_of(state)), text, 0);
  for (auto _ : state) {
    search.previous(text);
    benchmark::DoNotOptimize(search.current());
  }
}
BENCHMARK(BM_SearchPrevious)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// The floor: memmem counting the matches over the whole text in one piece.
void BM_FloorMemmem(benchmark::State& state) {
  const std::string& bytes = answer(state.range(0) == 1).str();
  // The floor looks for the exact text.
  const std::string query = state.range(1) == 0 ? query_of(state) : "Needle-4711";
  for (auto _ : state) {
    size_t count = 0;
    const char* at = bytes.data();
    const char* end = bytes.data() + bytes.size();
    while (const void* found = memmem(at, size_t(end - at), query.data(), query.size())) {
      ++count;
      at = static_cast<const char*>(found) + query.size();
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_FloorMemmem)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
