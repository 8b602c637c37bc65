#include "widgets/menu.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/saturating.hpp"
#include "widgets/menu_list.hpp"

namespace dyx::widgets {
namespace {

using Kind = tui::KeyCode::Kind;

// The kind of entry, after the title; a widget name the menu does not tag hides the command tag too.
std::string_view tag(const model::MenuItem& item) {
  if (!item.widget) return item.command ? " [cmd]" : "";
  if (*item.widget == "autoload_items") return " [autoload]";
  if (*item.widget == "lazy_items") return " [lazy]";
  if (*item.widget == "panel") return " [panel]";
  return "";
}

}  // namespace

std::unique_ptr<MenuWidget> MenuWidget::create(std::string title, model::AppConfig config) {
  return std::unique_ptr<MenuWidget>(new MenuWidget(std::move(title), std::move(config)));
}

void MenuWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const auto& menu = config_.menu;
  viewport_height_ = sat::sub<uint16_t>(area.height, 2);
  selected_ = std::min(selected_, sat::sub<size_t>(menu.size(), 1));
  if (area.height < 3) {
    offset_ = 0;
  } else if (selected_ < offset_) {
    offset_ = selected_;
  } else if (selected_ >= offset_ + viewport_height_) {
    offset_ = sat::sub<size_t>(selected_, viewport_height_ - 1u);
  }

  const size_t first = std::min(offset_, sat::sub<size_t>(menu.size(), viewport_height_));
  const size_t last = std::min(menu.size(), first + viewport_height_);
  std::vector<tui::Line> rows;
  rows.reserve(last - first);
  for (size_t i = first; i < last; ++i) {
    rows.emplace_back(row_prefix(i == selected_) + menu[i].title + std::string(tag(menu[i])));
  }
  draw_menu_rows(frame, area, title_, std::move(rows), focused);
}

void MenuWidget::keep_visible() {
  if (viewport_height_ == 0) {
    offset_ = 0;
  } else if (selected_ < offset_) {
    offset_ = selected_;
  } else if (selected_ >= offset_ + viewport_height_) {
    offset_ = selected_ - viewport_height_ + 1;
  }
}

state::Effects MenuWidget::on_key(tui::KeyCode key) {
  const size_t count = config_.menu.size();
  const size_t last = sat::sub<size_t>(count, 1);
  switch (key.kind) {
    case Kind::Up: selected_ = sat::sub<size_t>(selected_, 1); break;
    case Kind::Down:
      if (selected_ + 1 < count) ++selected_;
      break;
    case Kind::Home: selected_ = offset_ = 0; return {};
    case Kind::End:
      if (count > 0) selected_ = last;
      break;
    case Kind::PageUp:
    case Kind::PageDown:
      if (viewport_height_ == 0) {
        offset_ = 0;
        return {};
      }
      selected_ = key.kind == Kind::PageUp ? sat::sub<size_t>(selected_, viewport_height_)
                                           : std::min(last, selected_ + viewport_height_);
      break;
    default: return {};
  }
  keep_visible();
  return {};
}

}  // namespace dyx::widgets
