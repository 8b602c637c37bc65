#include "ui/key_hints.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"
#include "widgets/form_widget.hpp"
#include "widgets/json_viewer.hpp"

namespace dyx::ui {
namespace {

using namespace testing;

widgets::FormField with_options(widgets::FormField f) {
  f.options_cmd = "app list";
  return f;
}

TEST(KeyHints, FollowTheViewAndTheForm) {
  struct Case {
    std::string name;
    std::vector<widgets::FormField> fields;  // empty: no form
    size_t selected;
    bool editing;
    std::string hint;
  };
  const std::string menu = "↑/↓ select • Enter open • r refresh • esc back • q quit";
  const std::vector<Case> cases = {
      {"no form", {}, 0, false, menu},
      {"editing a text area", {area("a", "")}, 0, true, "Type • Enter newline • esc finish • s submit • q quit"},
      {"editing a choice", {select("s", {})}, 0, true,
       "↑/↓ move • Enter select • ←/→ commit • esc exit edit • s submit • q quit"},
      {"editing choices", {multi("m", {})}, 0, true,
       "↑/↓ move • Space/Enter toggle • esc exit edit • s submit • q quit"},
      {"editing text", {text("t")}, 0, true, "↑/↓ move • Enter finish • esc exit edit • s submit • q quit"},
      {"editing on a button", {text("t")}, 2, true, "↑/↓ move • Enter • esc exit edit • s submit • q quit"},
      {"on a text area", {area("a", "")}, 0, false, "↑/↓ select field • Enter edit • esc back • q quit"},
      {"on a text area with options", {with_options(area("a", ""))}, 0, false,
       "↑/↓ select field • Enter edit • esc back • q quit • r refresh"},
      {"on a choice", {select("s", {})}, 0, false,
       "↑/↓ select field • Enter edit • ←/→ change • s submit • esc back • q quit"},
      {"on a choice with options", {with_options(select("s", {}))}, 0, false,
       "↑/↓ select field • Enter edit • ←/→ change • r refresh • s submit • esc back • q quit"},
      {"on a check box", {boolean("b")}, 0, false, "↑/↓ select field • Enter edit • s submit • esc back • q quit"},
      {"on choices with options", {with_options(multi("m", {}))}, 0, false,
       "↑/↓ select field • Enter edit • r refresh • s submit • esc back • q quit"},
      {"on a button", {with_options(text("t"))}, 1, false, "↑/↓ select • Enter edit • s submit • esc back • q quit"},
  };
  for (const Case& c : cases) {
    state::AppState app;
    app.view = state::View::Panel;
    app.panel.emplace();
    if (c.fields.empty()) {
      app.panel->content = std::unique_ptr<state::Widget>(widgets::JsonViewerWidget::from_text("B", ""));
    } else {
      FormState form = form_of(c.fields);
      form.selected = c.selected;
      form.editing = c.editing;
      app.panel->content = std::make_unique<widgets::FormWidget>(std::move(form));
    }
    EXPECT_EQ(key_hint(app), c.hint) << c.name;
    app.pane_focus = true;
    EXPECT_EQ(key_hint(app), c.hint) << c.name << " (focused)";
    app.view = state::View::Menu;
    EXPECT_EQ(key_hint(app), menu) << c.name << " outside the panel view";
    app.view = state::View::Json;
    EXPECT_EQ(key_hint(app), "↑/↓ scroll • PgUp/PgDn • Home/End • w wrap • esc back • q quit") << c.name;
  }
}

}  // namespace
}  // namespace dyx::ui
