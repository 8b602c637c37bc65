#include <gtest/gtest.h>

#include "app/update.hpp"

namespace dyx::app {
namespace {

state::msgs::CommandLogTaken snapshot(std::initializer_list<uint64_t> ids, uint64_t changes) {
  state::msgs::CommandLogTaken taken;
  std::string rows;
  for (const uint64_t id : ids) {
    auto record = std::make_shared<platform::CommandRecord>();
    record->id = id;
    taken.records.push_back(record);
    rows += "row " + std::to_string(id) + "\n";
  }
  taken.rows = platform::LineText(std::move(rows));
  taken.changes = changes;
  return taken;
}

// The first snapshot opens the view over the one shown, the newest row chosen; a later one keeps the chosen
// command chosen as newer ones come in above it.
TEST(CommandLog, OpensOverTheViewShownAndFollowsTheChosenCommand) {
  state::AppState app;
  app.view = state::View::Json;
  update(app, snapshot({3, 2, 1}, 6));
  ASSERT_TRUE(app.command_log);
  EXPECT_EQ(app.view, state::View::CommandLog);
  EXPECT_EQ(app.command_log->back, state::View::Json);
  EXPECT_EQ(app.command_log->list.scroll.selected, 0u);
  app.command_log->list.scroll.selected = 1;

  update(app, snapshot({5, 4, 3, 2, 1}, 10));
  EXPECT_EQ(app.command_log->list.scroll.selected, 3u) << "still command 2";
  EXPECT_EQ(app.command_log->changes, 10u);
  EXPECT_EQ(app.command_log->back, state::View::Json);
  EXPECT_EQ(app.command_log->rows.line(0), "row 5");
}

}  // namespace
}  // namespace dyx::app
