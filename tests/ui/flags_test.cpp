/*
 * Table-driven checks of parse_flags, which turns argv-style words into a Flags value: the action,
 * the config path, the log file, strict, a usage error and the words it ignored. It also checks
 * that ignored_warning quotes and escapes those words on one line, and that the version and usage
 * texts hold what they promise.
 */
#include "ui/flags.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace dyx::ui {
namespace {

using Action = Flags::Action;

TEST(Flags, ParsesActionsConfigAndIgnoredArguments) {
  // usage_error, strict and log_file have defaults, so most rows give only the action, the config
  // and the ignored words.
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::optional<std::string> config;
    std::vector<std::string> ignored;
    std::optional<std::string> usage_error = std::nullopt;
    bool strict = false;
    std::optional<std::string> log_file = std::nullopt;
  };
  // The rows show these rules. Of --help and --version, whichever comes first wins. A later
  // --config or --log-file replaces an earlier one. A missing or empty value gives a usage error
  // and no path, while the later flags are still read. Words after --check are taken as its path,
  // the last one winning. A word before --check is ignored. Near-miss names such as --configs,
  // --HELP or --log-files are ignored, never taken as prefixes.
  const std::vector<Case> cases = {
      {{}, Action::Run, std::nullopt, {}},
      {{"--help"}, Action::Help, std::nullopt, {}},
      {{"-h", "--version"}, Action::Help, std::nullopt, {}},
      {{"--version", "--help"}, Action::Version, std::nullopt, {}},
      {{"--config", "a.yaml"}, Action::Run, "a.yaml", {}},
      {{"--config=a.yaml", "--config", "b.yaml"}, Action::Run, "b.yaml", {}},
      // A path that looks like a flag is still the path.
      {{"--config", "--help"}, Action::Run, "--help", {}},
      {{"--config"}, Action::Run, std::nullopt, {}, "--config needs a path"},
      {{"--config="}, Action::Run, std::nullopt, {}, "--config needs a path"},
      {{"--check"}, Action::Check, std::nullopt, {}},
      {{"--check", "--strict", "a.yaml", "b"}, Action::Check, "b", {}, std::nullopt, true},
      {{"a.yaml", "--check", "--config", "c.yaml"}, Action::Check, "c.yaml", {"a.yaml"}},
      {{"--configs=x", "-v", "menu.yaml", "--HELP"},
       Action::Run,
       std::nullopt,
       {"--configs=x", "-v", "menu.yaml", "--HELP"}},
      {{"x", "--version"}, Action::Version, std::nullopt, {"x"}},
      {{"--log-file", "d.log", "--config", "a.yaml"}, Action::Run, "a.yaml", {}, std::nullopt, false, "d.log"},
      {{"--log-file=a.log", "--log-file", "--help"}, Action::Run, std::nullopt, {}, std::nullopt, false, "--help"},
      {{"--log-file"}, Action::Run, std::nullopt, {}, "--log-file needs a path"},
      {{"--log-file=", "--config", "a.yaml"}, Action::Run, "a.yaml", {}, "--log-file needs a path"},
      {{"--log-files=x"}, Action::Run, std::nullopt, {"--log-files=x"}},
  };
  for (const Case& c : cases) {
    const Flags flags = parse_flags(c.args);
    const std::string trace = c.args.empty() ? "<none>" : std::string(c.args.front());
    EXPECT_EQ(flags.action, c.action) << trace;
    EXPECT_EQ(flags.config_path, c.config) << trace;
    EXPECT_EQ(flags.ignored, c.ignored) << trace;
    EXPECT_EQ(flags.usage_error, c.usage_error) << trace;
    EXPECT_EQ(flags.strict, c.strict) << trace;
    EXPECT_EQ(flags.log_file, c.log_file) << trace;
  }
}

TEST(Flags, WarningIsOneEscapedLine) {
  // No ignored words give an empty warning, so nothing is printed.
  EXPECT_EQ(ignored_warning({}), "");
  // One word takes the singular wording, and every word is shown in double quotes.
  EXPECT_EQ(ignored_warning({"-v"}), "dyx-tui: ignoring an unknown argument: \"-v\" (see dyx-tui --help)\n");
  EXPECT_EQ(ignored_warning({"a", "b\x1b]0;t\ac"}),
            "dyx-tui: ignoring unknown arguments: \"a\" \"b\\u{1b}]0;t\\u{7}c\" (see dyx-tui --help)\n");
  // A lone 0x9B byte is a CSI to 8-bit terminals; a UTF-8 character holding that byte stays as it is.
  EXPECT_EQ(ignored_warning({"\x9b" "2J\xe9", "\xc4\x9b"}),
            "dyx-tui: ignoring unknown arguments: \"\\u{9b}2J\u00e9\" \"\u011b\" (see dyx-tui --help)\n");
}

TEST(Flags, VersionAndUsage) {
  // The version line must be three dot-separated numbers followed by a newline.
  EXPECT_TRUE(std::regex_match(version_text(), std::regex("dyx-tui [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version_text();
  const std::string usage = usage_text();
  // Every option, environment variable and the Enter key must be named somewhere in the usage
  // text.
  for (const char* word :
       {"--config PATH", "--log-file PATH", "DYX_TUI_LOG", "--check [PATH]", "--strict", "--help", "--version", "DYX_TUI_NAV", "XDG_CONFIG_HOME", "DYX_TUI_MOUSE", "NO_COLOR", "Enter"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace dyx::ui
