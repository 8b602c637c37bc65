/*
 * Tests the loader services. pane_answer and submit_answer run commands, pane_file and
 * markdown_text read files, and the spawn_* functions start such work and deliver its result as a
 * LoadMsg on a channel. A LoadResult is either a LoadError with kind, text and path, or a
 * LoadOutcome holding a LoadValue or children. error_of, kind_of and value_of pick these apart,
 * and the pointer helpers return null when the result is of the other kind. PaneYamlTest gives
 * each test a scratch tree with a configuration directory, named by DYX_TUI_CONFIG_DIR, and a
 * working directory.
 */
#include "build_paths.hpp"
#include "services/loader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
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
  // Set once for the suite, overwriting any value, so ${APP_BIN} names the example program.
  static void SetUpTestSuite() { setenv("DYX_APP_BIN", kApp.c_str(), 1); }
};

const std::string* error_of(const state::LoadResult& result) {
  const auto* error = std::get_if<state::LoadError>(&result);
  return error ? &error->text : nullptr;
}
// std::get throws unless the result is an error, so call this only where error_of is non-null.
state::LoadError::Kind kind_of(const state::LoadResult& result) { return std::get<state::LoadError>(result).kind; }
const std::string* error_of(const LoadMsg& msg) { return error_of(msg.result); }

const Json* value_of(const state::LoadResult& result) {
  const auto* outcome = std::get_if<state::LoadOutcome>(&result);
  const auto* value = outcome ? std::get_if<state::LoadValue>(outcome) : nullptr;
  return value ? &value->value : nullptr;
}

TEST_F(LoaderTest, PaneCommandGivesTheAnswerOrTheOutermostMessage) {
  // The answer's state field comes through in the value. A parse failure keeps only the outermost
  // message, without its cause, and is of kind Command.
  const state::LoadResult ok = pane_answer("${APP_BIN} status");
  ASSERT_NE(value_of(ok), nullptr);
  EXPECT_EQ(value_of(ok)->at("state"), "healthy");

  const state::LoadResult bad = pane_answer("${APP_BIN} garbage");
  ASSERT_NE(error_of(bad), nullptr);
  EXPECT_EQ(*error_of(bad), "parsing command JSON");
  EXPECT_EQ(kind_of(bad), state::LoadError::Kind::Command);
}

TEST_F(LoaderTest, SubmitDoesNotExpand) {
  // submit_answer runs its line as written: with the program's path it gets a value, but with
  // ${APP_BIN} it tries to spawn that literal word and fails.
  const state::LoadResult expanded = submit_answer(kApp + " info", "shown");
  EXPECT_NE(value_of(expanded), nullptr);
  const state::LoadResult unexpanded = submit_answer("${APP_BIN} info", "shown");
  ASSERT_NE(error_of(unexpanded), nullptr);
  EXPECT_THAT(*error_of(unexpanded), StartsWith("spawn: "));
}

// Pane files live in a scratch tree with a configuration directory and a working directory.
class PaneYamlTest : public LoaderTest {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test processes apart.
    root_ = fs::temp_directory_path() / ("dyx-loader-" + std::to_string(getpid()));
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "cwd");
    old_cwd_ = fs::current_path();
    // Moving into cwd makes relative paths fall back to this directory when the configuration
    // variable is unset.
    fs::current_path(root_ / "cwd");
    setenv("DYX_TUI_CONFIG_DIR", (root_ / "config").c_str(), 1);
  }
  // The directory is restored before the tree is removed, because the process is still inside it.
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

  // With both files present, the configuration directory wins; without the variable, the working
  // directory's copy is read.
  state::LoadResult msg = pane_file("pane.yaml");
  ASSERT_NE(value_of(msg), nullptr) << *error_of(msg);
  EXPECT_EQ(*value_of(msg), (Json{{"from", "config"}}));

  unsetenv("DYX_TUI_CONFIG_DIR");
  msg = pane_file("pane.yaml");
  ASSERT_NE(value_of(msg), nullptr) << *error_of(msg);
  EXPECT_EQ(*value_of(msg), (Json{{"from", "cwd"}, {"list", {1, "two"}}}));
}

TEST_F(PaneYamlTest, MissingFileIsNamedAsWritten) {
  const state::LoadResult msg = pane_file("no-such-pane.yaml");
  ASSERT_NE(error_of(msg), nullptr);
  // The path is quoted as written, because the file exists in neither place.
  const std::string expected = platform::quoted("no-such-pane.yaml");
  EXPECT_THAT(*error_of(msg), StartsWith("reading " + expected + ": "));
  EXPECT_THAT(*error_of(msg), HasSubstr("No such file or directory"));
  EXPECT_EQ(kind_of(msg), state::LoadError::Kind::File);
}

TEST_F(PaneYamlTest, SyntaxErrorNamesThePathAsConfiguredWithLineAndColumn) {
  write("config/bad.yaml", "title: ok\nfields: [1, 2\n");
  const state::LoadResult msg = pane_file("bad.yaml");
  ASSERT_NE(error_of(msg), nullptr);
  // The message starts with the path as configured, followed by a line and a column.
  EXPECT_TRUE(std::regex_match(*error_of(msg), std::regex(R"(bad\.yaml:[0-9]+:[0-9]+: .+)"))) << *error_of(msg);
}

// A Markdown file: within its bound, regular, UTF-8; the same path rule as pane files, and a file error that
// names the path tried.
TEST_F(PaneYamlTest, MarkdownFilesAreReadBoundedRegularAndUtf8) {
  write("config/doc.md", "# Hello\r\ntext\n");
  const state::LoadResult read = markdown_text("doc.md");
  const Json* text = value_of(read);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, "# Hello\r\ntext\n");

  // A FIFO, a 9 MiB file (9 << 20), a lone byte that is not UTF-8, and a directory must all fail
  // as File errors.
  const fs::path fifo = root_ / "config" / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  write("config/huge.md", "");
  fs::resize_file(root_ / "config" / "huge.md", 9u << 20);
  write("config/latin1.md", "caf\xe9");
  // Each pair is the path as passed and the path the error must carry. A missing file keeps the
  // name as written, the others name the resolved file under the configuration directory, and an
  // absolute path stays itself.
  const std::pair<std::string, std::string> unreadable[] = {
      {"missing.md", "missing.md"},
      {"fifo", fifo.string()},
      {"huge.md", (root_ / "config" / "huge.md").string()},
      {"latin1.md", (root_ / "config" / "latin1.md").string()},
      {root_.string(), root_.string()},
  };
  for (const auto& [path, shown] : unreadable) {
    const state::LoadResult result = markdown_text(path);
    ASSERT_NE(error_of(result), nullptr) << path;
    EXPECT_EQ(kind_of(result), state::LoadError::Kind::File);
    EXPECT_EQ(std::get<state::LoadError>(result).path, shown);
    // The message always quotes the path as passed, even where the path field holds the resolved
    // one.
    EXPECT_THAT(*error_of(result), StartsWith("reading " + platform::quoted(path) + ": "));
  }
}

// Waits a bounded time for the first message, then a little longer to see that no second one follows.
std::vector<LoadMsg> collect(platform::Receiver<LoadMsg>& rx) {
  using namespace std::chrono_literals;
  std::vector<LoadMsg> got;
  // A 20 s deadline bounds the wait for the first message. After each message the wait ends 300 ms
  // later unless another one arrives, and the queue is polled every 5 ms.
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
  uint64_t pane_serial = 0;
};

// A pane load as the effect runner starts it.
LoadMsg pane_reply(LoadTarget target, uint64_t pane_serial) {
  // The key starts empty and the result is a default LoadError. The target and pane_serial are
  // what the reply must carry back.
  LoadMsg reply{std::string(), state::LoadError{}, target};
  reply.pane_serial = pane_serial;
  return reply;
}

TEST_F(LoaderTest, EachSpawnSendsExactlyOneMessage) {
  const model::MenuItem hosts = menu_item("${APP_BIN} hosts");
  const std::string pane = std::string(DYX_TEST_SOURCE_DIR) + "/config/nav.yaml";
  // Menu and value loads carry their key and the requested_at passed in (7, 1, 9), and pane loads
  // carry the pane_serial of their reply. A missing command still sends one failed message, and a
  // body that throws becomes an error on the same target.
  const SpawnCase cases[] = {
      {"menu", [&](LoadSender tx) { spawn_load_for_menu(hosts, "menu:hosts", 7, tx); }, "menu:hosts",
       LoadTarget::MenuChildren, true, 7},
      {"menu without command",
       [](LoadSender tx) { spawn_load_for_menu(menu_item(std::nullopt), "menu:x", 1, tx); }, "menu:x",
       LoadTarget::MenuChildren, false, 1},
      {"value",
       [](LoadSender tx) { spawn_load_for_value({{"command", "${APP_BIN} service web"}}, "menu:s/web", 9, tx); },
       "menu:s/web", LoadTarget::ValueChildren, true, 9},
      {"pane command",
       [](LoadSender tx) {
         spawn_sending(tx, pane_reply(LoadTarget::PaneACmd, 3), [] { return pane_answer("${APP_BIN} info"); });
       },
       "", LoadTarget::PaneACmd, true, 0, 3},
      {"failing pane command",
       [](LoadSender tx) {
         spawn_sending(tx, pane_reply(LoadTarget::SubPaneB, 4), [] { return pane_answer("${APP_BIN} fail"); });
       },
       "", LoadTarget::SubPaneB, false, 0, 4},
      {"pane file",
       [&](LoadSender tx) { spawn_sending(tx, pane_reply(LoadTarget::PaneBCmd, 0), [&] { return pane_file(pane); }); },
       "", LoadTarget::PaneBCmd, true},
      {"submit", [](LoadSender tx) { spawn_submit_form(kApp + " status", "shown", LoadTarget::Submit, tx); }, "",
       LoadTarget::Submit, true},
      {"body that throws keeps the address",
       [](LoadSender tx) {
         spawn_sending(tx, pane_reply(LoadTarget::Markdown, 5),
                       []() -> state::LoadResult { throw std::runtime_error("boom"); });
       },
       "", LoadTarget::Markdown, false, 0, 5},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh channel for each case keeps earlier messages from being counted.
    auto [tx, rx] = platform::make_channel<LoadMsg>();
    c.spawn(tx);
    std::vector<LoadMsg> got = collect(rx);
    // Zero messages would mean a lost reply, and two a duplicate.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, c.key);
    EXPECT_EQ(got[0].target, c.target);
    EXPECT_EQ(error_of(got[0]) == nullptr, c.succeeds);
    EXPECT_EQ(got[0].requested_at, c.requested_at);
    EXPECT_EQ(got[0].pane_serial, c.pane_serial);
    // Only the throwing body has a fixed text: the exception's message after "worker failed: ".
    if (std::string(c.name) == "body that throws keeps the address") {
      EXPECT_EQ(*error_of(got[0]), "worker failed: boom");
    }
  }
}

}  // namespace
}  // namespace dyx::services
