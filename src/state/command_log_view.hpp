#pragma once
#include <cstdint>
#include <optional>

#include "platform/command_log.hpp"
#include "platform/line_text.hpp"
#include "state/text_view.hpp"
#include "state/view.hpp"
#include "tui/text_rows.hpp"

namespace dyx::state {

// The command log as the user browses it: a snapshot of its records, newest first, one row of text each (what is
// drawn, searched and copied), the list's selection and window, and the details of one record once opened.
struct CommandLogView {
  struct Details {
    uint64_t id = 0;
    platform::LineText text;
    TextView view;
    tui::TextRowsCache rows;
  };

  platform::CommandRecords records;
  platform::LineText rows;
  // `scroll.selected` is the chosen record.
  TextView list;
  std::optional<Details> details;
  // The view that Esc goes back to.
  View back = View::Menu;
  // The log's count of changes when the snapshot was taken.
  uint64_t changes = 0;
};

}  // namespace dyx::state
