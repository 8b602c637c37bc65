// A form of 500 fields, one of them a choice among 10,000 options: the cost of a key press and of a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "forms/form_widget.hpp"

namespace {

using namespace dyx;
using forms::FormField;
using Kind = tui::KeyCode::Kind;

constexpr size_t kChoiceField = 3;

FormField make_field(size_t i) {
  FormField f;
  f.name = "field_" + std::to_string(i);
  f.label = "Field number " + std::to_string(i);
  switch (i % 5) {
    case 0: f.kind = forms::kinds::Text{}; break;
    case 1: f.kind = forms::kinds::Number{}; break;
    case 2: f.kind = forms::kinds::Array{}; break;
    case 3: f.kind = forms::kinds::Bool{}; f.value = false; break;
    default: f.kind = forms::kinds::Password{}; break;
  }
  if (const auto* text = f.text()) f.value = *text + "value " + std::to_string(i);
  return f;
}

// `fields` fields; with `options`, field 3 is a choice among that many options.
forms::FormWidget make_form(size_t fields, size_t options) {
  forms::FormState form;
  form.title = "Big form";
  form.submit = "app save";
  for (size_t i = 0; i < fields; ++i) form.fields.push_back(make_field(i));
  if (options > 0 && fields > kChoiceField) {
    forms::kinds::Select choice;
    platform::TextList::Builder labels;
    platform::TextList::Builder values;
    for (size_t i = 0; i < options; ++i) {
      labels.add("Option " + std::to_string(i));
      values.add("opt-" + std::to_string(i));
    }
    choice.labels = std::move(labels).finish();
    choice.values = std::move(values).finish();
    choice.selected = options / 2;
    form.fields[kChoiceField].kind = std::move(choice);
    form.fields[kChoiceField].value = std::string();
  }
  return forms::FormWidget(std::move(form));
}

void press(forms::FormWidget& w, tui::KeyCode key) { benchmark::DoNotOptimize(w.on_key({key, {}})); }

// Down then Up between two text fields.
void BM_KeyMove(benchmark::State& state) {
  forms::FormWidget w = make_form(size_t(state.range(0)), size_t(state.range(1)));
  for (auto _ : state) {
    press(w, tui::KeyCode::of(Kind::Down));
    press(w, tui::KeyCode::of(Kind::Up));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyMove)->Args({1, 0})->Args({500, 10000});

// A character typed into a text field being edited (every key re-checks the whole form for changes), then
// Backspace.
void BM_KeyType(benchmark::State& state) {
  forms::FormWidget w = make_form(size_t(state.range(0)), size_t(state.range(1)));
  press(w, tui::KeyCode::of(Kind::Enter));
  for (auto _ : state) {
    press(w, tui::KeyCode::character(U'x'));
    press(w, tui::KeyCode::of(Kind::Backspace));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyType)->Args({1, 0})->Args({500, 10000});

// Enter opens the 10,000-entry list, Esc closes it.
void BM_KeyOpenList(benchmark::State& state) {
  forms::FormWidget w = make_form(500, 10000);
  w.form().selected = kChoiceField;
  for (auto _ : state) {
    press(w, tui::KeyCode::of(Kind::Enter));
    press(w, tui::KeyCode::of(Kind::Esc));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyOpenList);

// Choosing in the open list: Down, Enter commits (and re-checks the form), Enter opens again.
void BM_KeyChoose(benchmark::State& state) {
  forms::FormWidget w = make_form(500, 10000);
  w.form().selected = kChoiceField;
  press(w, tui::KeyCode::of(Kind::Enter));
  for (auto _ : state) {
    press(w, tui::KeyCode::of(Kind::Down));
    press(w, tui::KeyCode::of(Kind::Enter));
    press(w, tui::KeyCode::of(Kind::Enter));
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_KeyChoose);

// One frame of the form on a 200x60 screen; the last argument opens the list far down, at entry 5,000.
void BM_Frame(benchmark::State& state) {
  forms::FormWidget w = make_form(size_t(state.range(0)), size_t(state.range(1)));
  if (state.range(2) != 0) {
    w.form().selected = kChoiceField;
    press(w, tui::KeyCode::of(Kind::Enter));
  }
  tui::Buffer buffer(tui::Rect{0, 0, 200, 60});
  uint64_t tick = 0;
  for (auto _ : state) {
    buffer.reset();
    tui::Frame frame(buffer);
    w.render(frame, buffer.area(), true, tick++);
    benchmark::DoNotOptimize(buffer.content().data());
  }
}
BENCHMARK(BM_Frame)->Args({1, 0, 0})->Args({500, 10000, 0})->Args({500, 10000, 1});

}  // namespace
