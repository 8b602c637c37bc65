/*
 * Turns command-line arguments into Flags and produces the help, version and unknown-argument
 * texts. parse_flags walks the arguments once. The two path options take their value, the first of
 * --help, --version and --check sets the action, and after --check a bare argument becomes the
 * configuration path. Everything else is collected for ignored_warning, which makes bytes that are
 * not UTF-8 printable first.
 */
#include "ui/flags.hpp"

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/utf8_encode.hpp"

namespace dyx::ui {
namespace {

// An argument that is not UTF-8 is read as Latin-1, so that a lone 0x9B (a CSI to 8-bit terminals) is escaped as
// the control it is, like ESC.
std::string readable(const std::string& arg) {
  // Valid UTF-8 passes unchanged.
  if (is_valid_utf8(arg)) return arg;
  std::string out;
  // Each byte becomes the code point of the same value: 0x9B becomes U+009B, encoded as C2 9B.
  for (const char c : arg) platform::append_utf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace

Flags parse_flags(std::span<const std::string_view> args) {
  Flags flags;
  const auto act = [&flags](Flags::Action action) {
    // The first action wins: --version --help gives Version.
    if (flags.action == Flags::Action::Run) flags.action = action;
  };
  // An option taking a path, as "NAME PATH" or "NAME=PATH"; false when `arg` is not that option.
  const auto path_option = [&](std::string_view name, size_t& i, std::optional<std::string>& path) {
    const std::string_view arg = args[i];
    const std::string missing = std::string(name) + " needs a path";
    if (arg == name) {
      // The next argument is taken whatever it is, so --config --help uses --help as the path.
      if (i + 1 < args.size()) path = std::string(args[++i]);
      else flags.usage_error = missing;
      return true;
    }
    // Only an = right after the name counts, so --config-dir or --configx is not this option.
    if (!arg.starts_with(name) || arg.size() <= name.size() || arg[name.size()] != '=') return false;
    // --config= with nothing after it is the same error as a missing path.
    if (arg.size() == name.size() + 1) flags.usage_error = missing;
    else path = std::string(arg.substr(name.size() + 1));
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Path options are tried first, so they are taken anywhere, even after --check, and a later
    // one replaces an earlier path.
    if (path_option("--config", i, flags.config_path) || path_option("--log-file", i, flags.log_file)) continue;
    if (arg == "--help" || arg == "-h") {
      act(Flags::Action::Help);
    } else if (arg == "--version") {
      act(Flags::Action::Version);
    } else if (arg == "--check") {
      act(Flags::Action::Check);
    } else if (arg == "--strict") {
      // Recorded whatever the action is.
      flags.strict = true;
    } else if (flags.action == Flags::Action::Check && !arg.starts_with('-')) {
      flags.config_path = std::string(arg);
    } else {
      // Unknown options and bare arguments outside --check end up here, in order.
      flags.ignored.emplace_back(arg);
    }
  }
  return flags;
}

std::string usage_text() {
  return "Usage: dyx-tui [--config PATH] [--log-file PATH]\n"
         "       dyx-tui --check [--strict] [PATH]\n"
         "       dyx-tui --help | --version\n"
         "\n"
         "A full-screen terminal front-end for a command-line application, described by a YAML menu.\n"
         "\n"
         "Options:\n"
         "  --config PATH   read the menu configuration from PATH (as DYX_TUI_NAV does)\n"
         "  --check [PATH]  check the configuration (PATH, or the one found) and the pane documents it names,\n"
         "                  without running a command; exit 1 when there is an error\n"
         "  --log-file PATH append a debug log to PATH (as DYX_TUI_LOG does): configuration, commands,\n"
         "                  worker errors, terminal sizes, quitting; at most 8 MiB, then its oldest half goes\n"
         "  --strict        with --check: warnings count as errors\n"
         "  -h, --help      print this help and exit\n"
         "  --version       print the version and exit\n"
         "\n"
         "Environment:\n"
         "  DYX_TUI_NAV                path of the menu configuration\n"
         "  DYX_TUI_CONFIG_DIR         directory holding main.yaml or nav.yaml\n"
         "  DYX_APP_BIN                the fronted application, for ${APP_BIN} (default example-app)\n"
         "  DYX_TUI_HEADLESS           1, true or yes: run without a terminal\n"
         "  DYX_TUI_TICKS              headless: number of 200 ms turns (default 10)\n"
         "  DYX_TUI_HEADLESS_ENTER_ID  headless: id of a top-level entry to open\n"
         "  DYX_TUI_SMOKE_SUMMARY      headless: print a one-line JSON summary at the end\n"
         "  DYX_TUI_OPTIONS_TTL_SEC    lifetime of cached option lists in seconds (default 30)\n"
         "  DYX_TUI_MOUSE              0: leave mouse reporting off (the terminal's selection works)\n"
         "  DYX_TUI_RELOAD             0: do not reload the configuration, the documents shown or the logo\n"
         "  DYX_TUI_LOG                path of the debug log (as --log-file)\n"
         "  NO_COLOR                   set and not empty: no colours\n"
         "  XDG_CONFIG_HOME            base of the per-user configuration directory (default ~/.config)\n"
         "\n"
         "Configuration search order (the first found is used):\n"
         "  --config PATH, DYX_TUI_NAV; DYX_TUI_CONFIG_DIR/{main,nav}.yaml;\n"
         "  ./.tui/main.yaml, ./.tui/nav.yaml, ./config/nav.yaml;\n"
         "  $XDG_CONFIG_HOME/dyx-tui/{main,nav}.yaml (XDG_CONFIG_HOME defaults to ~/.config);\n"
         "  the configuration bundled with the program\n"
         "\n"
         "Keys:\n"
         "  Up/Down, PgUp/PgDn, Home/End   move in the menu, scroll views and panes\n"
         "  Enter                          open, expand or collapse the selected entry\n"
         "  Tab                            move the focus between the menu and the panel\n"
         "  /                              search the view, or filter the menu as it is typed\n"
         "  n/N                            next and previous match\n"
         "  y                              copy what the view shows to the terminal's clipboard\n"
         "  L                              show the commands run so far (Enter: one command's details)\n"
         "  ?                              show the keys of what has the keyboard\n"
         "  r refresh   w wrap mode   s submit a form   Esc back   q, Ctrl+Q quit\n"
         "\n"
         "Mouse: the wheel scrolls, a click selects or gives a pane the keyboard, a double click opens.\n";
}

std::string version_text() { return std::string("dyx-tui ") + DYX_VERSION + "\n"; }

std::string ignored_warning(const std::vector<std::string>& ignored) {
  // With no ignored arguments there is no text at all.
  if (ignored.empty()) return {};
  // The wording follows the count: one argument or several.
  std::string line = ignored.size() == 1 ? "dyx-tui: ignoring an unknown argument:"
                                         : "dyx-tui: ignoring unknown arguments:";
  // Each argument is added after a space, made readable and then quoted.
  for (const std::string& arg : ignored) line += " " + platform::quoted(readable(arg));
  return line + " (see dyx-tui --help)\n";
}

}  // namespace dyx::ui
