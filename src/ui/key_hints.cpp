/*
 * Builds the footer's hints and the help's rows from the keys that current_keys reports, joining
 * neighbouring rows that are shown alike and say the same into one entry whose keys are joined by
 * a slash. The footer keeps Footer, KeysOnly and Spare rows and sets Spare ones apart; the help
 * keeps every row that is not Hidden.
 */
#include "ui/key_hints.hpp"

#include "ui/key_table.hpp"
#include "widgets/status_bar.hpp"

namespace dyx::ui {
namespace {

using state::Show;

// Groups rows that are shown alike and say the same, in order: "↑" and "↓" with "select" → "↑/↓".
struct Group {
  std::string keys;
  std::string_view what;
  Show show;
};

template <class Keep>
std::vector<Group> groups(const std::vector<state::KeyHelp>& rows, Keep keep) {
  std::vector<Group> out;
  for (const state::KeyHelp& row : rows) {
    const state::Hint& hint = row.hint;
    if (!keep(hint.show)) continue;
    // Only the group just before is compared, so like rows with another between them stay apart: ↑
    // select, PgUp page, ↓ select gives three groups, not two.
    if (!out.empty() && out.back().what == hint.what && out.back().show == hint.show) {
      out.back().keys += "/";
      out.back().keys += hint.keys;
    } else {
      out.push_back(Group{std::string(hint.keys), hint.what, hint.show});
    }
  }
  return out;
}

void append(std::string& line, std::string_view part) {
  if (!line.empty()) line += widgets::kHintSeparator;
  line += part;
}

}  // namespace

KeyHints key_hints(const state::AppState& app) {
  const auto shown = [](Show show) { return show == Show::Footer || show == Show::KeysOnly || show == Show::Spare; };
  KeyHints hints;
  for (const Group& group : groups(current_keys(app).keys, shown)) {
    std::string hint = group.keys;
    // KeysOnly rows show their keys alone, so "↑/↓" would appear without "select".
    if (group.show != Show::KeysOnly) hint += " " + std::string(group.what);
    if (group.show == Show::Spare) {
      hints.spare.push_back(std::move(hint));
    } else {
      append(hints.text, hint);
    }
  }
  return hints;
}

std::vector<widgets::HelpEntry> help_rows(const state::AppState& app) {
  std::vector<widgets::HelpEntry> rows;
  for (const Group& group : groups(current_keys(app, true).keys, [](Show show) { return show != Show::Hidden; })) {
    rows.push_back(widgets::HelpEntry{group.keys, std::string(group.what)});
  }
  return rows;
}

}  // namespace dyx::ui
