/*
 * Tests how choice lists are read from a command's JSON answer and how loads are cached.
 * parse_options is checked case by case, with and without an unwrap path, and its label/value
 * pairs are compared through pairs_of. OptionsCache freshness is checked at explicit time points.
 * The fixture gives each test a real shell command that appends a line to a runs file and prints
 * an answer file, so the run count shows whether load_options ran the command or answered from the
 * cache. A last test checks that the spawned variant delivers its message on a channel.
 */
#include "services/options.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "services/options_cache.hpp"

namespace dyx::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using state::LoadMsg;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::StartsWith;

// Pairs labels and values by index, so it relies on values being at least as long as labels.
std::vector<std::pair<std::string, std::string>> pairs_of(const state::LoadChoices& choices) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i < choices.labels.size(); ++i) pairs.emplace_back(choices.labels[i], choices.values[i]);
  return pairs;
}

// Labels equal values, which is what parse_options yields for plain string elements.
state::LoadChoices choices_of(std::initializer_list<std::string_view> texts) { return {texts, texts}; }

TEST(ParseOptions, ReadsListsAlongTheUnwrapPath) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    const char* answer;
    std::optional<std::string> unwrap;
    Pairs expected;
  };
  // With no path, the list is read from data.items. Object elements take id (else value) as the
  // value and title (else name) as the label, and the label falls back to the value. Other
  // scalars, such as 3 and null, are dropped. In "path[]value/label" form, numbers become text:
  // 3.0 becomes "3", and the true caption falls back to the value "-4". 18446744073709551615
  // overflows the signed range and is printed as the double 18446744073709551616.
  const Case cases[] = {
      {"strings under data.items", R"({"data":{"items":["a","b"]}})", std::nullopt, {{"a", "a"}, {"b", "b"}}},
      {"numeric id falls back to the sorted compact element", R"({"data":{"items":[{"name":"Web","id":7}]}})",
       std::nullopt, {{"Web", R"({"id":7,"name":"Web"})"}}},
      {"id before value, title before name, label defaults to value",
       R"({"list":[{"id":"i","value":"v","title":"T","name":"N"},{"value":"v","name":"N"},{"value":"v"},3,null]})",
       "list", {{"T", "i"}, {"N", "v"}, {"v", "v"}}},
      {"missing path falls back to data.items", R"({"data":{"items":["x"]}})", "result.rows", {{"x", "x"}}},
      {"found but not a list: no fallback", R"({"rows":{},"data":{"items":["x"]}})", "rows", {}},
      {"empty list", R"({"data":{"items":[]}})", std::nullopt, {}},
      {"nothing anywhere", R"({"other":1})", std::nullopt, {}},
      {"not an object", R"([1,2])", std::nullopt, {}},
      {"value/label per row",
       R"({"rows":[{"code":"a","caption":"A"},{"code":5},{"code":2.5,"caption":3.0},{"code":-4,"caption":true}]})",
       "rows[]code/caption", {{"A", "a"}, {"5", "5"}, {"3", "2.5"}, {"-4", "-4"}}},
      {"leading dots after [] and one path for both", R"({"d":{"rows":[{"k":"x"},{"k":1e21}]}})", "d.rows[]..k",
       {{"x", "x"}, {"1000000000000000000000", "1000000000000000000000"}}},
      {"integers beyond the signed range become doubles", R"({"r":[{"v":18446744073709551615}]})", "r[]v",
       {{"18446744073709551616", "18446744073709551616"}}},
      {"bare [] uses id/title, strings become JSON texts", R"({"items":["a",{"id":1,"title":"One"}]})", "items[]",
       {{R"("a")", R"("a")"}, {"One", "1"}}},
      {"missing list under []: no fallback", R"({"data":{"items":["a"]}})", "rows[]code", {}},
      {"paths never index lists", R"({"rows":[[{"code":"a"}]]})", "rows[]0.code",
       {{R"([{"code":"a"}])", R"([{"code":"a"}])"}}},
  };
  // SCOPED_TRACE names the failing case; an ASSERT failure ends the whole test, not just this
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto choices = parse_options(c.answer, c.unwrap);
    ASSERT_TRUE(choices.ok());
    EXPECT_EQ(pairs_of(*choices), c.expected);
  }
}

// The answer is read as it streams by, never as a tree: what the tree would say must still hold where keys come
// twice, where a path's key appears at another depth, and where the document is broken.
TEST(ParseOptions, ReadsAsTheTreeWouldSay) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Each case uses the default data.items path.
  const std::tuple<const char*, const char*, Pairs> cases[] = {
      {"the last of two keys wins", R"({"data":{"items":["a"],"items":["b"]}})", {{"b", "b"}}},
      {"a later parent without the list", R"({"data":{"items":["a"]},"data":{"other":1}})", {}},
      {"a list after something else", R"({"data":{"items":5,"items":["c"]}})", {{"c", "c"}}},
      {"keys at other depths", R"({"x":{"items":["no"]},"data":[{"items":["no"]}],"y":{"data":{"items":["no"]}}})", {}},
      {"a key left behind by a sibling", R"({"data":{"x":{"items":1},"items":["d"]}})", {{"d", "d"}}},
      {"nested lists inside elements", R"({"data":{"items":[{"id":"i","title":"T","more":[[1],{"a":[2]}]},"s"]}})",
       {{"T", "i"}, {"s", "s"}}},
  };
  for (const auto& [name, answer, expected] : cases) {
    SCOPED_TRACE(name);
    const auto choices = parse_options(answer, std::nullopt);
    ASSERT_TRUE(choices.ok());
    EXPECT_EQ(pairs_of(*choices), expected);
  }
  // Empty input, an unclosed object, a second document after the first, and a trailing comma must
  // all fail with the same outermost message.
  for (const char* broken : {"", "{", R"({"data":{"items":["a"]}} {})", R"({"data":{"items":["a",]}})"}) {
    const auto choices = parse_options(broken, std::nullopt);
    ASSERT_FALSE(choices.ok()) << broken;
    EXPECT_EQ(choices.error().message, "parsing command JSON") << broken;
  }
  // Labels that are their values share one list.
  const auto plain = parse_options(R"({"data":{"items":["a","b"]}})", std::nullopt);
  ASSERT_TRUE(plain.ok());
  // The first characters share one address, so the label and the value use one buffer rather than
  // two copies.
  EXPECT_EQ(&plain->labels[0].front(), &plain->values[0].front());
}

// Checks the freshness boundary and that a new store replaces an entry.
TEST(OptionsCacheEntries, StayFreshForExactlyTheLifetime) {
  OptionsCache cache;
  // Times are set explicitly, so the test never depends on the real clock.
  const auto t0 = OptionsCache::Clock::time_point{} + 1h;
  EXPECT_EQ(cache.fresh("k", 10s, t0), std::nullopt);
  cache.store("k", choices_of({"1"}), t0);
  // Stored at t0 with a 10s lifetime: still fresh at t0+10s, stale one nanosecond later.
  EXPECT_EQ(cache.fresh("k", 10s, t0 + 10s), choices_of({"1"}));
  EXPECT_EQ(cache.fresh("k", 10s, t0 + 10s + 1ns), std::nullopt);
  // The largest lifetime at the largest time point must still count as fresh, so the freshness
  // check cannot wrap around by adding the two.
  EXPECT_EQ(cache.fresh("k", std::chrono::seconds::max(), OptionsCache::Clock::time_point::max()), choices_of({"1"}));
  // Storing again replaces the value and restarts the lifetime from the new time.
  cache.store("k", choices_of({"2"}), t0 + 1h);
  EXPECT_EQ(cache.fresh("k", 10s, t0 + 1h + 5s), choices_of({"2"}));
}

// Each test gets its own option command: it counts its runs in a file and prints the answer file.
class OptionsLoadTest : public ::testing::Test {
 protected:
  // The directory name joins the process id and the test name, so concurrent test processes and
  // tests do not share runs or answer files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("dyx-options-" + std::to_string(getpid()) + "-" + info->name());
    fs::create_directories(dir_);
    // Each run first appends "x" to the runs file and then prints the current answer file, so a
    // run is counted even when its answer fails to parse.
    command_ = "sh -c 'echo x >> \"" + (dir_ / "runs").string() + "\"; cat \"" + (dir_ / "answer").string() + "\"'";
    // The default answer also holds alt.items for the unwrap-path test.
    answer(R"({"data":{"items":["a","b"]},"alt":{"items":["z"]}})");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next load reads it.
  void answer(const std::string& text) { std::ofstream(dir_ / "answer") << text; }
  // One line per run of the command; a missing runs file counts as zero.
  int runs() const {
    std::ifstream in(dir_ / "runs");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  // Every load uses the same key, so caching differs only by refresh, unwrap path and ttl_.
  LoadMsg load(bool refresh = false, const std::optional<std::string>& unwrap = std::nullopt) {
    return load_options(command_, unwrap, "form:opt:f", refresh, ttl_);
  }

  fs::path dir_;
  std::string command_;
  // nullopt turns caching off, as ZeroLifetimeRunsEveryTimeAndStoresNothing shows.
  std::optional<std::chrono::seconds> ttl_ = 30s;
};

// Null when the message holds an error instead of choices.
const state::LoadChoices* value_of(const LoadMsg& msg) { return std::get_if<state::LoadChoices>(&msg.result); }

state::LoadChoices options_of(std::initializer_list<std::string_view> texts) { return choices_of(texts); }

TEST_F(OptionsLoadTest, SecondLoadComesFromTheCacheAndRefreshRunsAgain) {
  // The first load fills the cache with a, b.
  LoadMsg first = load();
  EXPECT_EQ(first.key, "form:opt:f");
  EXPECT_EQ(first.target, state::LoadTarget::Options);
  ASSERT_NE(value_of(first), nullptr);
  EXPECT_EQ(*value_of(first), options_of({"a", "b"}));

  // The answer changes, but the next load must still report a, b without running the command.
  answer(R"({"data":{"items":["c"]}})");
  LoadMsg cached = load();
  ASSERT_NE(value_of(cached), nullptr);
  EXPECT_EQ(*value_of(cached), options_of({"a", "b"}));
  EXPECT_EQ(runs(), 1);

  // A refresh runs the command again and its result replaces the cached one, which the following
  // plain load returns.
  LoadMsg refreshed = load(true);
  ASSERT_NE(value_of(refreshed), nullptr);
  EXPECT_EQ(*value_of(refreshed), options_of({"c"}));
  EXPECT_EQ(runs(), 2);

  LoadMsg after = load();
  ASSERT_NE(value_of(after), nullptr);
  EXPECT_EQ(*value_of(after), options_of({"c"}));
  EXPECT_EQ(runs(), 2);
}

// The unwrap path is part of what the cache tells apart: two runs for two paths, then both are
// served from the cache.
TEST_F(OptionsLoadTest, EachUnwrapPathHasItsOwnEntry) {
  load();
  LoadMsg alt = load(false, "alt.items");
  ASSERT_NE(value_of(alt), nullptr);
  EXPECT_EQ(*value_of(alt), options_of({"z"}));
  EXPECT_EQ(runs(), 2);
  load(false, "alt.items");
  load();
  EXPECT_EQ(runs(), 2);
}

// With no lifetime, nothing is stored, so the load after ttl_ is set to 30s still has to run:
// three runs in all.
TEST_F(OptionsLoadTest, ZeroLifetimeRunsEveryTimeAndStoresNothing) {
  ttl_.reset();
  load();
  load();
  EXPECT_EQ(runs(), 2);
  ttl_ = 30s;
  load();
  EXPECT_EQ(runs(), 3);
}

TEST_F(OptionsLoadTest, FailureReportsTheOutermostMessageAndIsNotCached) {
  // A parse failure yields a LoadError and is not stored, so the next load runs again.
  answer("not json");
  LoadMsg bad = load();
  ASSERT_TRUE(std::holds_alternative<state::LoadError>(bad.result));
  EXPECT_EQ(std::get<state::LoadError>(bad.result).text, "parsing command JSON");
  EXPECT_EQ(bad.target, state::LoadTarget::Options);
  // items that are not a list give empty choices, not an error.
  answer(R"({"data":{"items":"none"}})");
  LoadMsg empty = load();
  ASSERT_NE(value_of(empty), nullptr);
  EXPECT_EQ(*value_of(empty), state::LoadChoices{});
  EXPECT_EQ(runs(), 2);
}

TEST_F(OptionsLoadTest, SpawnSendsOneMessage) {
  auto [tx, rx] = platform::make_channel<LoadMsg>();
  spawn_load_options_cmd(command_, std::nullopt, "form:opt:g", false, ttl_, tx);
  std::optional<LoadMsg> got;
  // The load runs on another thread, so the test polls every 5ms for up to 20 seconds.
  for (const auto deadline = std::chrono::steady_clock::now() + 20s;
       !got && std::chrono::steady_clock::now() < deadline;) {
    got = rx.try_recv();
    if (!got) std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->key, "form:opt:g");
  ASSERT_NE(value_of(*got), nullptr);
  EXPECT_EQ(*value_of(*got), options_of({"a", "b"}));
}

}  // namespace
}  // namespace dyx::services
