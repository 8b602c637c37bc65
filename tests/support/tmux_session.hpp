#pragma once
// Drives the real program in a real pseudo-terminal: a detached tmux session of a fixed size on a private
// server, keys sent with send-keys, the screen read with capture-pane.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dyx::testing {

class TmuxSession {
 public:
  struct Options {
    int width = 100;
    int height = 30;
    std::map<std::string, std::string> env;
    std::string cwd;
    // Run through "sh -c"; keep it alive after the program ends (e.g. with a trailing sleep) to read that screen.
    std::string command;
  };

  explicit TmuxSession(const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // tmux key names: "Down", "Enter", "Escape", "C-c", or literal text.
  void send_keys(const std::vector<std::string>& keys);
  // An SGR mouse report as the terminal sends it: `code` 0 a left press, 65 a wheel notch down; the cell counted
  // from 0.
  void send_mouse(int code, int column, int row);
  std::string capture();
  // The screen with its colours and attributes as escape sequences.
  std::string capture_styled();
  std::vector<std::string> capture_lines();
  // Polls the screen until `ready` holds for it or the time runs out; returns the last screen either way
  // through `screen`.
  bool wait_until(const std::function<bool(const std::string&)>& ready, std::string& screen,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool wait_for_text(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Whether the terminal's cursor is visible right now.
  bool cursor_visible();
  // A tmux format of the pane, e.g. "#{alternate_on}", without the line feed.
  std::string format(const std::string& format);
  // The title the program gave the terminal.
  std::string pane_title() { return format("#{pane_title}"); }

 // Any tmux command on the session's own server ("set-option", "show-buffer"); its output.
  std::string tmux(const std::vector<std::string>& args);

 private:

  std::string socket_;
  bool started_ = false;
};

// The escape sequences written right before the first occurrence of `text` on a styled capture.
std::string styles_before(const std::string& styled, const std::string& text);

}  // namespace dyx::testing
