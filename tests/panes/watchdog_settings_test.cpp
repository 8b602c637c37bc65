/*
 * Tests watchdog_config, which reads watchdog settings from a JSON document or a MenuItem into a
 * WatchdogConfig. It also tests supervision_key, which turns a command list and a config into a
 * string that tells supervisions apart.
 */
#include "panes/watchdog_settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dyx::panes {
namespace {

state::WatchdogConfig config_of(const char* keys) { return watchdog_config(Json::parse(keys)); }

TEST(WatchdogSettings, DocumentSettingsAreStrictlyTyped) {
  // An empty document gives all defaults: flags off, no retries, a restart delay of 1000 ms, only
  // exit code 0 allowed, no panic command, and stderr discarded.
  const auto defaults = config_of("{}");
  EXPECT_FALSE(defaults.sequential);
  EXPECT_FALSE(defaults.auto_restart);
  EXPECT_FALSE(defaults.stop_on_failure);
  EXPECT_EQ(defaults.max_retries, 0u);
  EXPECT_EQ(defaults.restart_delay_ms, 1000u);
  EXPECT_EQ(defaults.allowed_exit_codes, std::vector<int32_t>{0});
  EXPECT_EQ(defaults.on_panic_exit_cmd, std::nullopt);
  EXPECT_EQ(defaults.stderr_lines, state::StderrLines::Discard);

  const auto set = config_of(R"({"sequential": true, "auto_restart": true, "stop_on_failure": true,
      "max_retries": 3, "restart_delay_ms": 0, "on_panic_exit_cmd": "app panic", "stderr": "show",
      "allowed_exit_codes": [0, 2, -1, 4294967298, 9223372036854775807, 9223372036854775808, 1.5, "3"]})");
  EXPECT_TRUE(set.sequential && set.auto_restart && set.stop_on_failure);
  EXPECT_EQ(set.max_retries, 3u);
  EXPECT_EQ(set.restart_delay_ms, 0u);
  EXPECT_EQ(set.on_panic_exit_cmd, "app panic");
  EXPECT_EQ(set.stderr_lines, state::StderrLines::Show);
  // Integer exit codes are narrowed to int32: 4294967298 ends up as 2 and 9223372036854775807 as
  // -1. 9223372036854775808, 1.5 and "3" leave no code.
  EXPECT_EQ(set.allowed_exit_codes, (std::vector<int32_t>{0, 2, -1, 2, -1}));

  // Each key with the wrong type or an unknown value keeps its own default, so the remaining keys
  // are still read.
  const auto wrong = config_of(R"({"sequential": "yes", "max_retries": -1, "restart_delay_ms": 2.5,
      "allowed_exit_codes": ["0"], "on_panic_exit_cmd": 1, "stderr": "loud"})");
  EXPECT_FALSE(wrong.sequential);
  EXPECT_EQ(wrong.max_retries, 0u);
  EXPECT_EQ(wrong.restart_delay_ms, 1000u);
  // A list with no usable integer gives an empty list rather than the default {0}. A single
  // integer, as in the check below, is taken as a one-element list.
  EXPECT_TRUE(wrong.allowed_exit_codes.empty()) << "a list of strings leaves no code, not the default";
  EXPECT_EQ(wrong.on_panic_exit_cmd, std::nullopt);
  EXPECT_EQ(wrong.stderr_lines, state::StderrLines::Discard);
  EXPECT_EQ(config_of(R"({"allowed_exit_codes": 0})").allowed_exit_codes, std::vector<int32_t>{0});
}


// An entry and a document without settings get the same defaults (an entry's own settings: see ActivateMenuItem).
TEST(WatchdogSettings, EntriesAndDocumentsShareTheDefaults) {
  // A default-constructed MenuItem stands for an entry with no settings of its own.
  const state::WatchdogConfig from_entry = watchdog_config(model::MenuItem{});
  const state::WatchdogConfig from_document = config_of("{}");
  EXPECT_EQ(from_entry.sequential, from_document.sequential);
  EXPECT_EQ(from_entry.auto_restart, from_document.auto_restart);
  EXPECT_EQ(from_entry.stop_on_failure, from_document.stop_on_failure);
  EXPECT_EQ(from_entry.max_retries, from_document.max_retries);
  EXPECT_EQ(from_entry.restart_delay_ms, from_document.restart_delay_ms);
  EXPECT_EQ(from_entry.allowed_exit_codes, from_document.allowed_exit_codes);
  EXPECT_EQ(from_entry.on_panic_exit_cmd, from_document.on_panic_exit_cmd);
  EXPECT_EQ(from_entry.stderr_lines, from_document.stderr_lines);
}

// Two watchdogs share a supervision only when their commands and every setting are alike.
TEST(WatchdogSettings, EverySettingTellsSupervisionsApart) {
  const std::vector<std::string> commands{"a", "b"};
  // A value-initialised config and an empty document's config give the same key.
  const std::string plain = supervision_key(commands, {});
  EXPECT_EQ(plain, supervision_key(commands, config_of("{}")));
  // The key keeps command boundaries and order, so one command "a|b" and the reversed list each
  // differ from a then b.
  EXPECT_NE(plain, supervision_key({"a|b"}, {}));
  EXPECT_NE(plain, supervision_key({"b", "a"}, {}));
  const char* const changes[] = {
      R"({"sequential": true})",       R"({"auto_restart": true})",     R"({"max_retries": 1})",
      R"({"restart_delay_ms": 999})",  R"({"stop_on_failure": true})",  R"({"allowed_exit_codes": [0, 1]})",
      R"({"on_panic_exit_cmd": ""})",  R"({"stderr": "Show"})",
  };
  // Each change must give a key not seen so far. That includes an empty on_panic_exit_cmd, which
  // differs from having none.
  std::vector<std::string> keys{plain};
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    const std::string key = supervision_key(commands, config_of(change));
    EXPECT_EQ(std::find(keys.begin(), keys.end(), key), keys.end());
    keys.push_back(key);
  }
}

}  // namespace
}  // namespace dyx::panes
