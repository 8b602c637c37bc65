// Memory of a long option list: 200,000 options from a command's answer, loaded (and cached) and put into a
// form's choice field. Reports what stays on the heap against the answer's size, and the peak growth of the
// resident memory while loading (the first case of a run shows it; later ones reuse the pages). The shapes: plain
// strings, objects with id and title, and rows picked by "list[]value/label".
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/update.hpp"
#include "panes/new_panel.hpp"
#include "services/options.hpp"
#include "forms/form_widget.hpp"

namespace {

using namespace dyx;

constexpr int kOptions = 200'000;

size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double peak_rss_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

std::string answer(int shape) {
  std::string text = R"({"ok":true,"data":{"items":[)";
  for (int i = 0; i < kOptions; ++i) {
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    if (shape == 0) text += "\"opt-" + n + "\"";
    if (shape == 1) text += R"({"id":"o)" + n + R"(","title":"Option )" + n + "\"}";
    if (shape == 2) text += R"({"code":)" + n + R"(,"caption":"Option )" + n + "\"}";
  }
  return text + "]}}";
}

void BM_OptionListMemory(benchmark::State& state) {
  const int shape = int(state.range(0));
  const std::string text = answer(shape);
  const std::string path = "/tmp/dyx-options-bench-" + std::to_string(::getpid()) + ".json";
  std::ofstream(path) << text;
  const std::optional<std::string> unwrap =
      shape == 2 ? std::optional<std::string>("data.items[]code/caption") : std::nullopt;
  for (auto _ : state) {
    state.PauseTiming();
    state::AppState app;
    app.panel = panes::new_panel();
    forms::FormField field;
    field.name = "pick";
    field.label = "Pick";
    field.kind = forms::kinds::Select{};
    forms::FormState form;
    form.fields.push_back(field);
    app.panel->content = std::make_unique<forms::FormWidget>(std::move(form));
    const std::string key = "bench " + std::to_string(shape) + " " + std::to_string(state.iterations());
    malloc_trim(0);
    const size_t heap_before = heap_in_use();
    const double rss_before = peak_rss_bytes();
    state.ResumeTiming();

    state::LoadMsg msg = services::load_options("cat " + path + " # " + key, unwrap, "form:opt:pick", true,
                                                 state::kDefaultOptionsTtl);
    (void)app::update(app, state::msgs::OptionsLoaded{std::move(msg.result), msg.key});

    state.PauseTiming();
    const auto* widget = dynamic_cast<const forms::FormWidget*>(app.pane_widget());
    const auto& select = std::get<forms::kinds::Select>(widget->form().fields[0].kind);
    if (select.labels.size() != size_t(kOptions)) state.SkipWithError("options missing");
    const double kept = double(heap_in_use() - heap_before);
    state.counters["kept_mb"] = kept / 1e6;
    state.counters["kept_per_answer"] = kept / double(text.size());
    state.counters["peak_rss_growth_per_answer"] = (peak_rss_bytes() - rss_before) / double(text.size());
    state.counters["answer_mb"] = double(text.size()) / 1e6;
    state.ResumeTiming();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OptionListMemory)->ArgName("shape")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
