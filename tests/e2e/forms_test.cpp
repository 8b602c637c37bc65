// Forms in a real terminal: nothing typed is lost, nothing chosen changes by itself, one submit at a time, long
// forms and long messages stay readable, and no secret reaches the screen.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

// The program on a panel entry "Form" whose pane B is `form` (YAML), written into `dir`; the panel is open.
class FormSession {
 public:
  // The options helper runs in the member initializer, so form.yaml is on disk before the session
  // starts the program; env is empty and the screen 30 rows high unless a test asks otherwise.
  FormSession(const testing::TempDir& dir, const std::string& form, std::map<std::string, std::string> env = {},
              int height = 30)
      : session_(options(dir, form, std::move(env), height)) {}

  // The panel is open and the form drawn.
  bool open(const std::string& title) {
    // Returns false instead of asserting, so each test wraps it in ASSERT_TRUE; "> Form" is
    // awaited first so that Enter reaches a menu already drawn with its only entry selected.
    if (!session_.started() || !session_.wait_for_text("> Form")) return false;
    session_.send_keys({"Enter"});
    // A box's top-left corner followed at once by the title marks the form itself as drawn, not
    // just the panel around it.
    return session_.wait_for_text("┌" + title);
  }
  // Forwarding to the session lets tests write form->send_keys and hand *form to helpers that take
  // a TmuxSession&.
  TmuxSession& operator*() { return session_; }
  TmuxSession* operator->() { return &session_; }

 private:
  // Static because it runs before session_ exists; the session is constructed from the options it
  // returns.
  static TmuxSession::Options options(const testing::TempDir& dir, const std::string& form,
                                      std::map<std::string, std::string> env, int height) {
    // The menu below names this file as pane B of its only entry, id f, so it must be written
    // first.
    dir.write("form.yaml", form);
    TmuxSession::Options options = testing::program_on_menu(
        dir, "menu:\n  - {id: f, title: Form, widget: panel, panel_size: \"1:3\", pane_b_yaml: form.yaml}\n");
    options.height = height;
    // The test's own variables win.
    env.merge(options.env);
    // std::map::merge moves over only the keys env lacks, so on a clash the test's value stays in
    // env and the other one is left behind in options.env, which this assignment then replaces.
    options.env = std::move(env);
    return options;
  }

  TmuxSession session_;
};

// Each script below appends one line per run, so the count is how often it ran; a file not yet
// written gives 0 because the stream fails at once and getline reads nothing.
size_t lines_in(const testing::TempDir& dir, const std::string& name) {
  std::ifstream in(dir.path() / name);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) ++count;
  return count;
}

// Whether "[ Save ]" is drawn enabled (cyan) on the styled screen.
bool save_enabled(TmuxSession& session) {
  // 36 is the ANSI code for a cyan foreground; it is searched for among the styles the helper
  // reports just before the button's text.
  return testing::styles_before(session.capture_styled(), "  [ Save ]").find("36") != std::string::npos;
}

// Passes screen through so that the caller can print the last capture when the wait fails.
bool wait_for(TmuxSession& session, const std::function<bool(const std::string&)>& ready, std::string& screen) {
  return session.wait_until(ready, screen);
}

// The pasted buffer holds two lines, "alice" and "quit": only the first may reach the Name field,
// with a notice that the rest was dropped, and neither the newline nor the letters of "quit" may
// be taken as keys.
TEST(FormsInATerminal, APasteStaysInTheFieldAndNeverActsAsKeys) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Profile\nsubmit: {command: \"${APP_BIN} create-user\"}\nfields:\n"
                        "  - {name: userName, label: Name}\n");
  ASSERT_TRUE(form.open("Profile"));
  // Enter starts editing the focused Name field, so the paste lands in its text.
  form->send_keys({"Enter"});
  // "--" ends tmux's options, so the buffer text is never read as a flag.
  form->tmux({"set-buffer", "--", "alice\nquit"});
  // -p pastes in bracketed mode, marking the text as a paste rather than as typed keys.
  form->tmux({"paste-buffer", "-p", "-t", "0"});
  ASSERT_TRUE(form->wait_for_text("the rest was dropped")) << form->capture();
  const std::string screen = form->capture();
  EXPECT_NE(screen.find("› Name: alice"), std::string::npos) << screen;
  // Nothing from after the dropped newline joins the field.
  EXPECT_EQ(screen.find("Name: aliceq"), std::string::npos) << screen;
  form->send_keys({"Escape"});
  // Escape ends editing; the "Enter edit" hint shows the field is no longer being edited, and it
  // must still hold alice.
  ASSERT_TRUE(form->wait_for_text("Enter edit")) << form->capture();
  EXPECT_NE(form->capture().find("› Name: alice"), std::string::npos) << form->capture();
  // "0" means the program's process is still alive after the paste.
  EXPECT_EQ(form->format("#{pane_dead}"), "0");
}

// Choosing the form's entry again asks before what was typed goes: "n" keeps it, "y" brings a fresh form.
TEST(FormsInATerminal, ChoosingTheEntryAgainAsksFirst) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Profile\nfields:\n  - {name: userName, label: Name}\n");
  ASSERT_TRUE(form.open("Profile"));
  // Enter, the text and Enter type into Name; Tab then moves focus off the form and Enter chooses
  // the entry again.
  form->send_keys({"Enter", "typed by hand", "Enter", "Tab", "Enter"});
  ASSERT_TRUE(form->wait_for_text("Discard changes to Profile? (y/n)")) << form->capture();
  EXPECT_NE(form->capture().find("y discard • n/esc keep"), std::string::npos) << form->capture();
  std::string screen;
  form->send_keys({"n"});
  // Waiting for the prompt to vanish, rather than sleeping, makes sure "n" was taken before the
  // screen is checked.
  ASSERT_TRUE(form->wait_until([](const std::string& s) { return s.find("Discard changes") == std::string::npos; },
                               screen));
  EXPECT_NE(screen.find("Name: typed by hand"), std::string::npos) << screen;

  // "r" asks the same question; "y" this time gives a fresh form, with the title back and the
  // typed text gone.
  form->send_keys({"r"});
  ASSERT_TRUE(form->wait_for_text("Discard changes to Profile? (y/n)")) << form->capture();
  form->send_keys({"y"});
  EXPECT_TRUE(form->wait_until(
      [](const std::string& s) { return s.find("┌Profile") != std::string::npos && s.find("typed") == std::string::npos; },
      screen))
      << screen;
}

// With Name edited, "r" reloads only the option lists, such as Team's, and the typed text stays in
// place.
TEST(FormsInATerminal, RefreshKeepsWhatWasTyped) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Profile\nsubmit: {command: \"${APP_BIN} create-user\"}\nfields:\n"
                        "  - {name: userName, label: Name}\n"
                        "  - {name: team, label: Team, type: select, options_cmd: \"${APP_BIN} teams\"}\n");
  ASSERT_TRUE(form.open("Profile"));
  form->send_keys({"Enter", "typed by hand", "Enter", "r"});
  ASSERT_TRUE(form->wait_for_text("Form has changes: only its option lists are refreshed"));
  EXPECT_NE(form->capture().find("› Name: typed by hand"), std::string::npos) << form->capture();
}

TEST(FormsInATerminal, AReloadedOptionListKeepsTheChoice) {
  testing::TempDir dir;
  // Each run appends a line to loads before printing the three teams, so the line count tells how
  // often the list loaded.
  dir.write("teams.sh", "echo run >> loads\necho '{\"data\": {\"items\": [\"platform\", \"payments\", \"search\"]}}'\n");
  FormSession form(dir, "type: form\ntitle: Team\nsubmit: {command: \"app x\"}\nfields:\n"
                        "  - {name: note, label: Note}\n"
                        "  - {name: team, label: Team, type: select, options_cmd: \"sh teams.sh\"}\n",
                   {{"DYX_TUI_OPTIONS_TTL_SEC", "1"}});
  ASSERT_TRUE(form.open("Team"));
  // Down focuses Team, whose list loads and shows its first option; Right then picks the second,
  // payments.
  form->send_keys({"Down"});
  ASSERT_TRUE(form->wait_for_text("› Team: platform"));
  form->send_keys({"Right"});
  ASSERT_TRUE(form->wait_for_text("› Team: payments"));
  // Longer than the 1 s lifetime set through DYX_TUI_OPTIONS_TTL_SEC, so the list has expired
  // before Team is left and focused again.
  std::this_thread::sleep_for(1500ms);
  form->send_keys({"Up", "Down"});
  std::string screen;
  // The predicate ignores the screen and polls the file until the second load is logged.
  EXPECT_TRUE(wait_for(*form, [&](const std::string&) { return lines_in(dir, "loads") == 2; }, screen))
      << "the list loaded again";
  // The line is logged before the script prints the list, so the form may not have the new list
  // yet; the pause lets it arrive and redraw.
  std::this_thread::sleep_for(300ms);
  screen = form->capture();
  EXPECT_NE(screen.find("› Team: payments"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("No longer offered"), std::string::npos) << screen;
}

TEST(FormsInATerminal, OneSubmitAtATime) {
  testing::TempDir dir;
  // Each run logs a line and then sleeps 2 s, so the later Enters arrive while the first submit is
  // still running.
  dir.write("slow.sh", "echo run >> submits\nsleep 2\necho '{\"ok\": true, \"data\": {\"message\": \"Saved\"}}'\n");
  FormSession form(dir, "type: form\ntitle: Slow\nsubmit: {command: \"sh slow.sh\"}\nfields:\n"
                        "  - {name: a, label: A, default: x}\n");
  ASSERT_TRUE(form.open("Slow"));
  // Down reaches the buttons; of the three Enters only the first may start a submit.
  form->send_keys({"Down", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(form->wait_for_text("[OK] Saved"));
  EXPECT_EQ(lines_in(dir, "submits"), 1u);
}

// Neither opening a multi-line field nor a Reset leaves the form changed, even after an option list loaded.
TEST(FormsInATerminal, SaveStaysDisabledWhenNothingChanged) {
  testing::TempDir dir;
  // The default text holds a CR LF pair and a trailing newline, and handing it back untouched must
  // still not count as a change.
  FormSession form(dir, "type: form\ntitle: Note\nsubmit: {command: \"app x\"}\nfields:\n"
                        "  - {name: note, label: Note, type: textarea, default: \"line\\r\\nnext\\n\"}\n"
                        "  - {name: role, label: Role, type: select, options_cmd: \"${APP_BIN} roles\"}\n");
  ASSERT_TRUE(form.open("Note"));
  form->send_keys({"Enter"});
  ASSERT_TRUE(form->wait_for_text("Editing: Note"));
  // Ctrl+S leaves the editor and brings back the form, its title drawn on the box again.
  form->send_keys({"C-s"});
  ASSERT_TRUE(form->wait_for_text("┌Note─"));
  EXPECT_FALSE(save_enabled(*form)) << "after Ctrl+S on the untouched text";

  // Focusing Role loads its list and shows its first option, Viewer; that alone is no change.
  form->send_keys({"Down"});
  ASSERT_TRUE(form->wait_for_text("› Role: Viewer"));
  EXPECT_FALSE(save_enabled(*form)) << "after the list loaded";
  form->send_keys({"Right"});
  ASSERT_TRUE(form->wait_for_text("› Role: Editor"));
  EXPECT_TRUE(save_enabled(*form)) << "a changed choice";
  // Down and Right move on to the buttons; the two Enters end in the "Reset to defaults" message.
  form->send_keys({"Down", "Right", "Enter", "Enter"});
  ASSERT_TRUE(form->wait_for_text("Reset to defaults"));
  EXPECT_FALSE(save_enabled(*form)) << "after Reset";
  // Two spaces instead of "›": Role is no longer focused and is back at its first option.
  EXPECT_NE(form->capture().find("  Role: Viewer"), std::string::npos) << form->capture();
}

// The editor opens at the end of the text, so typing adds to it; Home goes to the start of the line.
TEST(FormsInATerminal, TheMultiLineEditorTypesAtTheEnd) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Note\nfields:\n"
                        "  - {name: note, label: Note, type: textarea, default: \"first\\nsecond\"}\n");
  ASSERT_TRUE(form.open("Note"));
  form->send_keys({"Enter"});
  ASSERT_TRUE(form->wait_for_text("Editing: Note"));
  // Typing " end" at once gives "second end", so the cursor began at the end of the last line;
  // Home then puts "> " at its start.
  form->send_keys({" end", "Home", "> "});
  ASSERT_TRUE(form->wait_for_text("> second end")) << form->capture();
  form->send_keys({"C-s"});
  ASSERT_TRUE(form->wait_for_text("┌Note─"));
  const std::string screen = form->capture();
  // After Ctrl+S the form shows both lines, each indented by two spaces.
  EXPECT_NE(screen.find("  first"), std::string::npos) << screen;
  EXPECT_NE(screen.find("  > second end"), std::string::npos) << screen;
}

TEST(FormsInATerminal, ALongFormScrollsToItsButtons) {
  testing::TempDir dir;
  std::string fields;
  for (int i = 0; i < 60; ++i) fields += "  - {name: f" + std::to_string(i) + ", label: Field " + std::to_string(i) + "}\n";
  FormSession form(dir, "type: form\ntitle: Long\nsubmit: {command: \"app x\"}\nfields:\n" + fields);
  ASSERT_TRUE(form.open("Long"));
  // Sixty fields cannot fit in 30 rows, so the form starts with this mark and must scroll as focus
  // moves down.
  EXPECT_NE(form->capture().find("↓ more below"), std::string::npos) << form->capture();
  // From Field 0, the 59th Down reaches Field 59 and the 60th moves on to the buttons.
  std::vector<std::string> downs(60, "Down");
  form->send_keys(downs);
  std::string screen;
  EXPECT_TRUE(wait_for(*form, [](const std::string& s) { return s.find("[ Save ]") != s.npos; }, screen)) << screen;
  // Scrolled to the buttons, the form marks what lies above and keeps the last field in view.
  EXPECT_NE(screen.find("↑ more above"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Field 59"), std::string::npos) << screen;
}

TEST(FormsInATerminal, AMessageKeepsItsLines) {
  testing::TempDir dir;
  // printf keeps the JSON's \n escape intact, so the message the program parses has two lines.
  dir.write("answer.sh", "printf '%s\\n' '{\"ok\": false, \"data\": {\"message\": \"failure\\nsecond line\"}}'\n");
  FormSession form(dir, "type: form\ntitle: Lines\nsubmit: {command: \"sh answer.sh\"}\nfields:\n"
                        "  - {name: a, label: A, default: x}\n");
  ASSERT_TRUE(form.open("Lines"));
  form->send_keys({"Down", "Enter"});
  ASSERT_TRUE(form->wait_for_text("second line"));
  const std::vector<std::string> lines = form->capture_lines();
  // "│" is the box's left border, so each message line must begin a row of its own inside the box.
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("│failure") != l.npos; });
  ASSERT_NE(row, lines.end()) << form->capture();
  // A next row must exist before it is read.
  ASSERT_NE(row + 1, lines.end());
  EXPECT_NE((row + 1)->find("│second line"), std::string::npos) << form->capture();
}

TEST(FormsInATerminal, NoSecretOnScreenAfterAFailedSubmit) {
  testing::TempDir dir;
  // The script fails with exit code 3 and a reason on standard error, so the program reports the
  // failed command.
  dir.write("reject.sh", "echo 'rejected by the server' >&2\nexit 3\n");
  FormSession form(dir, "type: form\ntitle: Login\nsubmit: {command: \"sh reject.sh --token ${MY_TOKEN}\"}\nfields:\n"
                        "  - {name: pw, label: Password, type: password}\n",
                   {{"MY_TOKEN", "tok-s3cr3t"}});
  ASSERT_TRUE(form.open("Login"));
  // Enter, the password and Enter fill the field; Down and Enter submit.
  form->send_keys({"Enter", "hunter2", "Enter", "Down", "Enter"});
  ASSERT_TRUE(form->wait_for_text("rejected by the server"));
  const std::string screen = form->capture();
  // The command is shown as the YAML wrote it, ${MY_TOKEN} unexpanded, and the password, passed as
  // --pw, appears only as dots.
  EXPECT_NE(screen.find("Command failed: sh reject.sh --token ${MY_TOKEN} --pw ••••••"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("tok-s3cr3t"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("hunter2"), std::string::npos) << screen;
}

// The lookup runs the same program the submit runs, even from a path with a blank.
TEST(FormsInATerminal, FieldsFromTheSchemaOfAProgramWhosePathHasABlank) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "my app");
  // A link inside a directory with a blank in its name gives a program path that contains a space.
  std::filesystem::create_symlink(testing::bin_path("example-app"), dir.path() / "my app" / "example-app");
  // The form lists no fields, so they can only come from the schema lookup; the escaped quotes
  // keep the path one word in the submit command, and DYX_APP_BIN given here wins over the
  // session's own.
  FormSession form(dir, "type: form\ntitle: Schema\nsubmit: {command: \"\\\"${APP_BIN}\\\" create-user\"}\n",
                   {{"DYX_APP_BIN", (dir.path() / "my app" / "example-app").string()}});
  ASSERT_TRUE(form.open("Schema"));
  // A field from the schema is drawn only if the lookup ran the program behind the link.
  EXPECT_TRUE(form->wait_for_text("User name *:")) << form->capture();
}

TEST(FormsInATerminal, AClickMovesToTheFieldOrButton) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Profile\nsubmit: {command: \"${APP_BIN} create-user\"}\nfields:\n"
                        "  - {name: name, label: Name}\n  - {name: team, label: Team}\n  - {name: mail, label: Mail}\n");
  ASSERT_TRUE(form.open("Profile"));
  // Clicks at the first row holding text, failing the test when no row has it.
  const auto click_on = [&](const std::string& text) {
    const std::vector<std::string> lines = form->capture_lines();
    for (size_t row = 0; row < lines.size(); ++row) {
      const size_t byte = lines[row].find(text);
      if (byte == std::string::npos) continue;
      // Every character on these rows takes one cell: count the characters before the text.
      const auto cells = std::count_if(lines[row].begin(), lines[row].begin() + std::ptrdiff_t(byte),
                                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
      // UTF-8 continuation bytes have 10 as their top two bits, so skipping them counts one per
      // character: "│ " before the text is 4 bytes but 2 cells.
      return form->send_mouse(0, int(cells), int(row));
    }
    ADD_FAILURE() << text << " not on screen";
  };
  click_on("Mail:");
  ASSERT_TRUE(form->wait_for_text("› Mail:")) << form->capture();
  // Clicking Reset moves focus onto it, so Mail loses its "›" mark and is drawn with two spaces.
  click_on("Reset");
  std::string screen;
  EXPECT_TRUE(wait_for(*form, [](const std::string& s) { return s.find("› Mail:") == s.npos; }, screen)) << screen;
  EXPECT_NE(screen.find("  Mail:"), std::string::npos) << screen;
}

TEST(FormsInATerminal, HelpListsTheFormsKeys) {
  testing::TempDir dir;
  FormSession form(dir, "type: form\ntitle: Profile\nsubmit: {command: \"${APP_BIN} create-user\"}\nfields:\n"
                        "  - {name: name, label: Name}\n");
  ASSERT_TRUE(form.open("Profile"));
  // "?" opens the key help for the focused form field, which must list submit among its keys.
  form->send_keys({"?"});
  ASSERT_TRUE(form->wait_for_text("Keys: form field")) << form->capture();
  EXPECT_NE(form->capture().find("submit"), std::string::npos) << form->capture();
  // "x" has no meaning in the help, yet any key closes it.
  form->send_keys({"x"});
  std::string screen;
  EXPECT_TRUE(wait_for(*form, [](const std::string& s) { return s.find("Keys: ") == std::string::npos; }, screen))
      << "any key closes it";
}

}  // namespace
}  // namespace dyx
