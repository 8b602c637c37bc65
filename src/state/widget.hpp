#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/key_map.hpp"
#include "state/widget_msg.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {
class Frame;
}

namespace dyx::state {

struct TextView;

// A pane widget: drawn into the panel's content area, asked about its keys and fed those keys while the pane
// has the focus, and handed the messages meant for it. Nothing outside the code that builds widgets knows
// their concrete types.
class Widget {
 public:
  virtual ~Widget() = default;
  // May update the widget's own view state (visible height, clamped scroll).
  virtual void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) = 0;
  // Runs the key's binding in the widget's current keys; `used` is false when none takes the key.
  virtual KeyResult on_key(const tui::KeyEvent& key) = 0;
  // The widget's current key context and the rows that are on, in the order the footer shows them.
  virtual WidgetKeys keys() const = 0;
  // True while typed characters are the widget's (a form editing a field), letters included.
  virtual bool captures_text() const { return false; }
  // Pasted text (untrusted, unbounded but for the decoder's bound), typed in where the widget takes text;
  // elsewhere dropped, never read as keys.
  virtual KeyResult paste(std::string_view text) {
    (void)text;
    return {};
  }
  // Texts the widget holds that must never be shown, such as a form's passwords; masked where answers echo them.
  virtual std::vector<std::string> secrets() const { return {}; }
  // The title of what holds changes the user would lose if the widget were replaced (a changed form's).
  virtual std::optional<std::string> unsaved_changes() const { return std::nullopt; }
  // True while work the widget started runs on (a watchdog's commands): a new document does not replace it then.
  virtual bool running() const { return false; }
  // The window of a widget that shows a scrolled text, which a rebuilt one can take over.
  virtual const TextView* text_view() const { return nullptr; }
  // Whether "copy" takes anything here; asked for the hints, so it must not copy the text.
  virtual bool copies() const { return false; }
  // What "copy" takes: the whole of what the widget shows; nothing when it shows nothing worth copying.
  virtual std::optional<std::string> copy_text() const { return std::nullopt; }
  // False when the message is not for this widget.
  virtual bool take(WidgetMsg msg) {
    (void)msg;
    return false;
  }
  // A click on the screen cell (column, row) of `area`, where the widget was last drawn.
  virtual KeyResult click(tui::Rect area, uint16_t column, uint16_t row) {
    (void)area, (void)column, (void)row;
    return {};
  }
  // A notch of the mouse wheel over the widget, `rows` down when positive: a text scrolls, a list moves its
  // selection, a form its window.
  virtual KeyResult wheel(int rows) {
    (void)rows;
    return {};
  }
};

// Hands the message to the widget, if there is one; false when nothing took it.
inline bool offer(Widget* widget, WidgetMsg msg) { return widget != nullptr && widget->take(std::move(msg)); }

}  // namespace dyx::state
