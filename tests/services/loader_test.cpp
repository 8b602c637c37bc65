#include "build_paths.hpp"
#include "services/loader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/files.hpp"

namespace dyx::services {
namespace {

namespace fs = std::filesystem;
using state::LoadMsg;
using state::LoadTarget;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kApp = DYX_TEST_BIN_DIR "/example-app";

class LoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("DYX_APP_BIN", kApp.c_str(), 1); }
};

const std::string* error_of(const LoadMsg& msg) { return std::get_if<std::string>(&msg.result); }

const Json* value_of(const LoadMsg& msg) {
  const auto* outcome = std::get_if<state::LoadOutcome>(&msg.result);
  const auto* value = outcome ? std::get_if<state::LoadValue>(outcome) : nullptr;
  return value ? &value->value : nullptr;
}

TEST_F(LoaderTest, PaneKeyFollowsTheTarget) {
  EXPECT_EQ(pane_key(LoadTarget::PaneACmd), "panel:A");
  EXPECT_EQ(pane_key(LoadTarget::PaneBCmd), "panel:B");
  for (LoadTarget other : {LoadTarget::PaneAYaml, LoadTarget::PaneBYaml, LoadTarget::Submit, LoadTarget::Options}) {
    EXPECT_EQ(pane_key(other), "panel:?");
  }
}

TEST_F(LoaderTest, PaneCommandGivesTheAnswerOrTheOutermostMessage) {
  LoadMsg ok = load_panel_cmd("${APP_BIN} status", LoadTarget::PaneBCmd);
  ASSERT_NE(value_of(ok), nullptr);
  EXPECT_EQ(value_of(ok)->at("state"), "healthy");

  LoadMsg bad = load_panel_cmd("${APP_BIN} garbage", LoadTarget::PaneACmd);
  EXPECT_EQ(bad.key, "panel:A");
  ASSERT_NE(error_of(bad), nullptr);
  EXPECT_EQ(*error_of(bad), "parsing command JSON");
}

TEST_F(LoaderTest, SubmitIsAlwaysKeyedForPaneBAndDoesNotExpand) {
  LoadMsg ok = submit_form(kApp + " info", "shown", LoadTarget::PaneACmd);
  EXPECT_EQ(ok.key, "panel:B");
  EXPECT_EQ(ok.target, LoadTarget::PaneACmd);
  ASSERT_NE(value_of(ok), nullptr);

  LoadMsg unexpanded = submit_form("${APP_BIN} info", "shown", LoadTarget::Submit);
  ASSERT_NE(error_of(unexpanded), nullptr);
  EXPECT_THAT(*error_of(unexpanded), StartsWith("spawn: "));
}

// Pane files live in a scratch tree with a configuration directory and a working directory.
class PaneYamlTest : public LoaderTest {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("dyx-loader-" + std::to_string(getpid()));
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "cwd");
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "cwd");
    setenv("DYX_TUI_CONFIG_DIR", (root_ / "config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("DYX_TUI_CONFIG_DIR");
    fs::current_path(old_cwd_);
    fs::remove_all(root_);
  }
  void write(const fs::path& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

  fs::path root_;
  fs::path old_cwd_;
};

TEST_F(PaneYamlTest, RelativePathPrefersTheConfigurationDirectory) {
  write("config/pane.yaml", "from: config\n");
  write("cwd/pane.yaml", "from: cwd\nlist: [1, two]\n");

  LoadMsg msg = load_panel_yaml("pane.yaml", LoadTarget::PaneBCmd);
  EXPECT_EQ(msg.key, "panel:B");
  ASSERT_NE(value_of(msg), nullptr) << *error_of(msg);
  EXPECT_EQ(*value_of(msg), (Json{{"from", "config"}}));

  unsetenv("DYX_TUI_CONFIG_DIR");
  msg = load_panel_yaml("pane.yaml", LoadTarget::PaneBCmd);
  ASSERT_NE(value_of(msg), nullptr) << *error_of(msg);
  EXPECT_EQ(*value_of(msg), (Json{{"from", "cwd"}, {"list", {1, "two"}}}));
}

TEST_F(PaneYamlTest, MissingFileNamesTheBuildTimeLocation) {
  LoadMsg msg = load_panel_yaml("no-such-pane.yaml", LoadTarget::PaneACmd);
  EXPECT_EQ(msg.key, "panel:A");
  ASSERT_NE(error_of(msg), nullptr);
  const std::string expected = platform::quoted(std::string(DYX_TEST_SOURCE_DIR) + "/no-such-pane.yaml");
  EXPECT_THAT(*error_of(msg), StartsWith("reading " + expected + ": "));
  EXPECT_THAT(*error_of(msg), HasSubstr("No such file or directory"));
}

TEST_F(PaneYamlTest, SyntaxErrorNamesThePathAsConfiguredWithLineAndColumn) {
  write("config/bad.yaml", "title: ok\nfields: [1, 2\n");
  LoadMsg msg = load_panel_yaml("bad.yaml", LoadTarget::PaneBCmd);
  ASSERT_NE(error_of(msg), nullptr);
  EXPECT_TRUE(std::regex_match(*error_of(msg), std::regex(R"(bad\.yaml:[0-9]+:[0-9]+: .+)"))) << *error_of(msg);
}

// Waits a bounded time for the first message, then a little longer to see that no second one follows.
std::vector<LoadMsg> collect(platform::Receiver<LoadMsg>& rx) {
  using namespace std::chrono_literals;
  std::vector<LoadMsg> got;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  std::optional<std::chrono::steady_clock::time_point> quiet_until;
  while (std::chrono::steady_clock::now() < (quiet_until ? *quiet_until : deadline)) {
    if (auto msg = rx.try_recv()) {
      got.push_back(std::move(*msg));
      quiet_until = std::chrono::steady_clock::now() + 300ms;
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  return got;
}

model::MenuItem menu_item(std::optional<std::string> command) {
  model::MenuItem item;
  item.id = "item";
  item.title = "Item";
  item.command = std::move(command);
  return item;
}

struct SpawnCase {
  const char* name;
  std::function<void(LoadSender)> spawn;
  std::string key;
  LoadTarget target;
  bool succeeds;
  uint64_t requested_at = 0;
};

TEST_F(LoaderTest, EachSpawnSendsExactlyOneMessage) {
  const model::MenuItem hosts = menu_item("${APP_BIN} hosts");
  const std::string pane = std::string(DYX_TEST_SOURCE_DIR) + "/config/nav.yaml";
  const SpawnCase cases[] = {
      {"menu", [&](LoadSender tx) { spawn_load_for_menu(hosts, "menu:hosts", 7, tx); }, "menu:hosts",
       LoadTarget::MenuChildren, true, 7},
      {"menu without command",
       [](LoadSender tx) { spawn_load_for_menu(menu_item(std::nullopt), "menu:x", 1, tx); }, "menu:x",
       LoadTarget::MenuChildren, false, 1},
      {"value",
       [](LoadSender tx) { spawn_load_for_value({{"command", "${APP_BIN} service web"}}, "menu:s/web", 9, tx); },
       "menu:s/web", LoadTarget::ValueChildren, true, 9},
      {"pane command", [](LoadSender tx) { spawn_load_panel_cmd("${APP_BIN} info", LoadTarget::PaneACmd, tx); },
       "panel:A", LoadTarget::PaneACmd, true},
      {"failing pane command",
       [](LoadSender tx) { spawn_load_panel_cmd("${APP_BIN} fail", LoadTarget::PaneBCmd, tx); }, "panel:B",
       LoadTarget::PaneBCmd, false},
      {"pane file", [&](LoadSender tx) { spawn_load_panel_yaml(pane, LoadTarget::PaneBCmd, tx); }, "panel:B",
       LoadTarget::PaneBCmd, true},
      {"submit", [](LoadSender tx) { spawn_submit_form(kApp + " status", "shown", LoadTarget::Submit, tx); }, "panel:B",
       LoadTarget::Submit, true},
      {"body that throws",
       [](LoadSender tx) {
         spawn_sending(tx, "form:opt:x", LoadTarget::Options, []() -> LoadMsg { throw std::runtime_error("boom"); });
       },
       "form:opt:x", LoadTarget::Options, false},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto [tx, rx] = platform::make_channel<LoadMsg>();
    c.spawn(tx);
    std::vector<LoadMsg> got = collect(rx);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, c.key);
    EXPECT_EQ(got[0].target, c.target);
    EXPECT_EQ(error_of(got[0]) == nullptr, c.succeeds);
    EXPECT_EQ(got[0].requested_at, c.requested_at);
    if (std::string(c.name) == "body that throws") {
      EXPECT_EQ(*error_of(got[0]), "worker failed: boom");
    }
  }
}

}  // namespace
}  // namespace dyx::services
