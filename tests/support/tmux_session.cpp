/*
 * Starts a detached tmux session on a private server, whose socket name is unique per process and
 * per instance, and runs every later action as a tmux command against that socket. The constructor
 * folds the env exports, the optional cd and the command into one sh -c script; the destructor
 * kills the whole server. Input goes in through send-keys, as key names or as hex bytes for mouse
 * reports. The screen comes back through capture-pane, which wait_until polls every 50 ms until a
 * predicate holds or a deadline passes.
 */
#include "support/tmux_session.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

#include "platform/process.hpp"

namespace dyx::testing {
namespace {

// The pid keeps concurrent test processes apart and the atomic counter keeps sessions within one
// process apart, e.g. "dyx-test-4242-0" and then "dyx-test-4242-1".
std::string unique_socket_name() {
  static std::atomic<int> counter{0};
  return "dyx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Single-quotes text for sh; an embedded quote becomes '\'' (close, escaped quote, reopen), so
// it's turns into 'it'\''s'.
std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// Exports come first so the command sees them, and "&&" stops the command from running when cd
// fails; "-f /dev/null" gives tmux an empty configuration file, so personal settings cannot change
// size or keys.
TmuxSession::TmuxSession(const Options& options) : socket_(unique_socket_name()) {
  std::string script;
  for (const auto& [name, value] : options.env) script += "export " + name + "=" + shell_quote(value) + "; ";
  if (!options.cwd.empty()) script += "cd " + shell_quote(options.cwd) + " && ";
  script += options.command;
  auto run = platform::run_captured(platform::Command{
      {"tmux", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x", std::to_string(options.width), "-y",
       std::to_string(options.height), "sh", "-c", script},
      {}});
  // Counts as started only when tmux could be run and exited with status 0.
  started_ = run && run->exit == 0;
  // remain-on-exit keeps the pane and its last screen after the command exits, so captures can
  // still read it.
  if (started_) tmux({"set-option", "-g", "remain-on-exit", "on"});
}

// Runs even when starting failed; one kill-server ends every session on the private socket.
TmuxSession::~TmuxSession() { tmux({"kill-server"}); }

// Every call goes through "tmux -L socket_", so only this instance's server is addressed; an empty
// string comes back when the process could not be run.
std::string TmuxSession::tmux(const std::vector<std::string>& args) {
  platform::Command command{{"tmux", "-L", socket_}, {}};
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  auto run = platform::run_captured(command);
  return run ? run->out : std::string();
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args{"send-keys", "-t", "0"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

// The report is 1-based on the wire: code 0 at cell (4,2) gives "\x1b[<0;5;3M". Sending each byte
// as two hex digits with -H stops tmux from reading the text as key names; unsigned char keeps
// snprintf to two digits.
void TmuxSession::send_mouse(int code, int column, int row) {
  const std::string report = "\x1b[<" + std::to_string(code) + ";" + std::to_string(column + 1) + ";" +
                             std::to_string(row + 1) + "M";
  std::vector<std::string> args{"send-keys", "-t", "0", "-H"};
  for (const unsigned char c : report) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.emplace_back(hex);
  }
  tmux(args);
}

std::string TmuxSession::capture() { return tmux({"capture-pane", "-p", "-t", "0"}); }

std::string TmuxSession::capture_styled() { return tmux({"capture-pane", "-p", "-e", "-t", "0"}); }

// getline drops the '\n' separators, and no empty entry follows a final newline.
std::vector<std::string> TmuxSession::capture_lines() {
  std::vector<std::string> lines;
  std::istringstream in(capture());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The screen is captured before the deadline check, so even a zero timeout takes one look, and a
// false return still leaves the last capture in screen.
bool TmuxSession::wait_until(const std::function<bool(const std::string&)>& ready, std::string& screen,
                             std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    screen = capture();
    if (ready(screen)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Rows of the capture are joined by newlines, so text without a newline can only match within one
// row.
bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
  std::string screen;
  return wait_until([&](const std::string& s) { return s.find(text) != std::string::npos; }, screen, timeout);
}

bool TmuxSession::cursor_visible() { return format("#{cursor_flag}") == "1"; }

// display-message -p prints the expanded format; just one trailing newline is removed.
std::string TmuxSession::format(const std::string& format) {
  std::string value = tmux({"display-message", "-p", "-t", "0", format});
  if (value.ends_with('\n')) value.pop_back();
  return value;
}

// Walks backwards from the first match over directly adjacent ESC[...m sequences: for
// "\x1b[1m\x1b[31mab" and "ab" it returns "\x1b[1m\x1b[31m". It returns empty when text is absent
// or a plain character stands right before it.
std::string styles_before(const std::string& styled, const std::string& text) {
  size_t end = styled.find(text);
  if (end == std::string::npos) return {};
  size_t begin = end;
  while (begin > 0 && styled[begin - 1] == 'm') {
    const size_t escape = styled.rfind('\x1b', begin - 1);
    // After the ESC, the first character outside "[0123456789;" has to be this very 'm'; anything
    // else ends the walk.
    if (escape == std::string::npos || styled.find_first_not_of("[0123456789;", escape + 1) != begin - 1) break;
    begin = escape;
  }
  return styled.substr(begin, end - begin);
}

}  // namespace dyx::testing
