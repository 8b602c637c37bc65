/*
 * Formats command records as text and draws the command log pane. Rows and details are plain text
 * built from CommandRecord fields, with configured strings cleaned of terminal controls. The draw
 * either shows an open record's details through draw_titled_text, or lays out the list from the
 * prebuilt rows. While laying out the list, it updates the view's scroll state, selection and top
 * line, then draws the search prompt.
 */
#include "widgets/command_log.hpp"

#include <ctime>
#include <utility>
#include <vector>

#include "platform/child_end_text.hpp"
#include "platform/debug_log.hpp"
#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/paragraph.hpp"
#include "tui/search_marks.hpp"
#include "tui/strip_controls.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/prompt_row.hpp"

namespace dyx::widgets {
namespace {

using platform::CommandRecord;

// Configured texts may hold anything: nothing steers the terminal, and a row stays one line.
std::string one_line(std::string_view text) {
  std::string clean = tui::strip_controls(text);
  for (char& c : clean) {
    // Any line feed or tab left after control stripping becomes a blank, so the text stays on one
    // row.
    if (c == '\n' || c == '\t') c = ' ';
  }
  return clean;
}

std::string padded(std::string text, size_t width) {
  // Pads by bytes, so text holding multibyte characters comes out narrower on screen.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string local_time(std::chrono::system_clock::time_point at, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[40];
  // strftime returns 0 when the result would not fit in 40 bytes, which gives an empty string.
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string duration_of(const CommandRecord& record) {
  // A record still running has no end, and so leaves an empty duration cell.
  return record.end ? platform::duration_text(record.end->ran) : std::string();
}

std::string row_of(const CommandRecord& record) {
  // The columns are local time, status padded to 18, duration padded to 9, origin, then command.
  std::string row = local_time(record.started, "%H:%M:%S") + "  ";
  row += padded(one_line(platform::record_status(record)), 18) + " ";
  row += padded(duration_of(record), 9) + " ";
  row += one_line(record.origin) + "  ";
  row += one_line(record.command);
  return row;
}

}  // namespace

platform::LineText command_log_rows(const platform::CommandRecords& records) {
  std::string text;
  for (const auto& record : records) {
    text += row_of(*record);
    // Each record ends its own line, so line i of the text is record i, which the list and search
    // rely on.
    text += '\n';
  }
  return platform::LineText(std::move(text));
}

std::string command_details(const CommandRecord& record) {
  std::string text = "Command:     " + one_line(record.command) + "\n";
  text += "Started by:  " + one_line(record.origin) + "\n";
  text += "Started:     " + local_time(record.started, "%Y-%m-%d %H:%M:%S") + " (" +
          platform::utc_timestamp(record.started) + ")\n";
  text += "Status:      " + one_line(platform::record_status(record)) + "\n";
  if (record.end) text += "Duration:    " + duration_of(record) + "\n";
  text += "Output:      " + std::to_string(record.out_bytes) + " bytes\n";
  text += "\nStandard error";
  // Checked in this order: a dropped tail is reported even for a running record.
  if (record.tail_dropped) return text + ": dropped to keep newer commands' within the log's bound\n";
  if (record.running()) return text + ": shown once the command has ended\n";
  if (record.err_tail.empty()) return text + ": nothing\n";
  // The tail keeps its line breaks, unlike the one-line fields above.
  return text + " (its last 64 KiB at most):\n" + tui::strip_controls(record.err_tail);
}

void draw_command_log(tui::Frame& frame, tui::Rect area, state::CommandLogView& log) {
  if (log.details) {
    draw_titled_text(frame, area, "Command #" + std::to_string(log.details->id), log.details->text,
                     log.details->view, log.details->rows);
    return;
  }
  tui::ScrollState& list = log.list.scroll;
  list.count = log.rows.line_count();
  // The border takes two rows. The subtraction saturates, so a height under 2 gives a viewport of
  // 0.
  list.viewport = sat::sub<uint16_t>(area.height, 2);
  if (log.list.reveal) {
    list.selected = log.list.reveal->line;
    // A reveal moves the selection once and is then cleared, so later frames leave the selection
    // to the user.
    log.list.reveal.reset();
  }
  // Clamping has to come before the scroll is fitted to the selection, since the scroll is
  // computed from the selected line.
  list.clamp_selection();
  list.keep_selection_visible();
  const std::string title = "Command log: " + std::to_string(log.records.size()) + " commands, newest first";
  tui::Block block = tui::Block{}.borders(tui::Borders::All).title(title).border_style(
      tui::Style{}.with_fg(tui::colors::Orange));
  const uint16_t width = block.inner(area).width;
  std::vector<tui::Line> lines;
  // With no records the loop below runs zero times, so only this line shows.
  if (list.count == 0) lines.emplace_back("No command has run yet.");
  const size_t first = list.first_shown();
  // The first shown line is written back into the view for the next frame.
  log.list.top_line = first;
  for (size_t i = first; i < list.count && i < first + list.viewport; ++i) {
    const std::string_view row = log.rows.line(i);
    tui::Line line = tui::mark_matches(tui::Line(std::string(row)), i, log.list.search.search());
    if (i == list.selected) {
      const size_t shown = line.width();
      // The selected row is padded to the inner width so that the reversed bar spans it. A
      // 45-column row in a 60-column box gets 15 blanks.
      if (shown < width) line.spans.emplace_back(std::string(width - shown, ' '));
      line.style = line.style.patch(tui::Style{}.reversed());
    }
    lines.push_back(std::move(line));
  }
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
  // Drawn after the paragraph, so the prompt lies over the list's rows.
  log.list.search.render_prompt(prompt_row(area), frame.buffer());
}

}  // namespace dyx::widgets
