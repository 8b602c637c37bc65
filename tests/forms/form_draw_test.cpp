/*
 * Tests for drawing forms, for choosing the scrolled window, and for mapping a clicked cell back
 * to a form row. Each draw goes into a 40-column buffer whose rows are compared whole against
 * boxed expectations, and single cells are checked for colours. draw() wires a Buffer, Frame and a
 * fresh ScrollState into draw_form. boxed() builds the bordered rows expected, and Drawn::at finds
 * the cell under a piece of text. The scrolling tests keep one ScrollState across several draws to
 * see how the offset carries over, and the click tests read form_row_at against that same state.
 */
#include "forms/form_draw.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "support/forms.hpp"
#include "tui/unicode.hpp"

namespace dyx::forms {
namespace {

using namespace testing;
using Rows = std::vector<std::string>;
namespace colors = tui::colors;

// Two border columns leave 38 for text. "› f0: " takes 6 of them, so a long value shows 32
// characters.
constexpr uint16_t kWidth = 40;

struct Drawn {
  tui::Buffer buffer;
  Rows rows() const { return buffer.lines(); }
  // The first cell of the first occurrence of `text` on row y.
  const tui::Cell& at(uint16_t y, std::string_view text) const {
    const std::string row = buffer.row_text(y);
    const size_t byte = row.find(text);
    EXPECT_NE(byte, std::string::npos) << text;
    return buffer.at(uint16_t(tui::display_width(row.substr(0, byte))), y);
  }
};

// Each call starts from a fresh default ScrollState, so no scrolling carries over between draws.
Drawn draw(const FormState& form, uint16_t height, bool focused = false, bool blink = false) {
  Drawn d{tui::Buffer(tui::Rect{0, 0, kWidth, height})};
  tui::Frame frame(d.buffer);
  tui::ScrollState scroll;
  draw_form(frame, d.buffer.area(), form, focused, blink, scroll);
  return d;
}

// Rows padded to the box: "│" + text + blanks + "│".
Rows boxed(const std::string& title, const Rows& inner, uint16_t height) {
  Rows rows{"┌" + title + [&] {
    std::string rule;
    for (size_t i = tui::display_width(title) + 2; i < kWidth; ++i) rule += "─";
    return rule;
  }() + "┐"};
  for (size_t i = 0; i + 2 < height; ++i) {
    const std::string text = i < inner.size() ? inner[i] : "";
    rows.push_back("│" + text + std::string(kWidth - 2 - tui::display_width(text), ' ') + "│");
  }
  std::string bottom = "└";
  for (size_t i = 2; i < kWidth; ++i) bottom += "─";
  rows.push_back(bottom + "┘");
  return rows;
}

// The button row's text never changes; enabled, disabled and highlighted states show only through
// styles.
constexpr const char* kButtons = "  [ Save ]  Reset  Cancel";

// A label replaces the name, and required fields get " *". A password shows one bullet per
// character, so "héllo" gives five bullets, not six. A select index of 5 with two options reads
// "(none)", and an error sits under its field after "! ". A multi field counts its checks. A true
// value in a Text field reads "On", and a false one in a Number field reads "0". One blank row
// separates the fields from the buttons, and the message follows them.
TEST(DrawForm, DrawsEveryKindWithMarkersStarsAndGroups) {
  FormField pw = field("pw", kinds::Password{}, "héllo");
  pw.group = "Account";
  FormField name = required(text("name", "Ann"));
  name.group = "Account";
  name.label = "Name";
  FormField flag = boolean("flag", true);
  FormField plain = text("other", "x");
  FormField again = select("choice", {"a", "b"}, 5);
  again.group = "Account";
  FormField count = number("count", "", {});
  count.error = "This field is required";
  FormState form = form_of({pw, name, flag, plain, again, count, multi("tags", {"a", "b", "c"}, {true, false, true}),
                            field("on", kinds::Text{}, true), field("num", kinds::Number{}, false),
                            list("list", "a, b")});
  form.selected = 1;
  form.message = "Reset to defaults";
  EXPECT_EQ(draw(form, 20).rows(), boxed("Form",
                                         {
                                             "-- Account --",
                                             "  pw: •••••",
                                             "› Name *: Ann",
                                             "  flag: [x]",
                                             "  other: x",
                                             "  choice: (none)",
                                             "  count: ",
                                             "  ! This field is required",
                                             "  tags: 2 selected",
                                             "  on: On",
                                             "  num: 0",
                                             "  list: a, b",
                                             "",
                                             kButtons,
                                             "Reset to defaults",
                                         },
                                         20));
}

TEST(DrawForm, StylesFollowTheHighlightAndEditing) {
  FormState form = form_of({text("a", "one"), text("b", "two"), boolean("c", true)});
  form.fields[0].error = "bad";
  form.fields[0].group = "G";
  struct Case {
    size_t selected;
    bool editing;
    bool blink;
    std::string a_row, b_row;
    tui::Style a_look, b_look;
  };
  const tui::Style plain{};
  const tui::Style cyan = tui::Style{}.with_fg(colors::Cyan).bold();
  const tui::Style orange = tui::Style{}.with_fg(colors::Orange).bold();
  // While editing, the highlighted value turns orange bold instead of cyan bold, and the title
  // gains " — editing". The "▏" cursor appears only when both editing and blink are set. Selected
  // 3 points past the three fields to the Save button, so neither row is marked.
  const Case cases[] = {
      {0, false, true, "› a: one", "  b: two", cyan, plain},
      {0, true, false, "› a: one", "  b: two", orange, plain},
      {0, true, true, "› a: one▏", "  b: two", orange, plain},
      {1, true, true, "  a: one", "› b: two▏", plain, orange},
      {3, false, true, "  a: one", "  b: two", plain, plain},
  };
  for (const Case& c : cases) {
    form.selected = c.selected;
    form.editing = c.editing;
    const Drawn d = draw(form, 10, false, c.blink);
    const Rows rows = d.rows();
    EXPECT_EQ(rows[0].substr(0, rows[0].find("─") + 3), c.editing ? "┌Form — editing─" : "┌Form─");
    // Row 1 is the group heading and row 3 is a's error line, which puts b on row 4.
    EXPECT_EQ(rows[1], boxed("", {"-- G --"}, 3)[1]);
    EXPECT_EQ(rows[2], boxed("", {c.a_row}, 3)[1]) << c.selected;
    EXPECT_EQ(rows[4], boxed("", {c.b_row}, 3)[1]) << c.selected;
    EXPECT_EQ(d.at(2, "one").style(), tui::Cell().style().patch(c.a_look)) << c.selected;
    EXPECT_EQ(d.at(4, "two").style(), tui::Cell().style().patch(c.b_look)) << c.selected;
    EXPECT_EQ(d.at(2, "a:").style(), tui::Cell().style()) << "labels stay plain";
  }
  const Drawn d = draw(form, 10);
  EXPECT_EQ(d.at(1, "-- G").fg, colors::Magenta);
  EXPECT_TRUE(tui::has(d.at(1, "-- G").modifier, tui::Modifier::Bold));
  EXPECT_EQ(d.at(3, "! bad").fg, colors::Red);
  // Only a focused form gets an orange border; otherwise the corner keeps the reset colour.
  EXPECT_EQ(draw(form, 10, true).buffer.at(0, 0).fg, colors::Orange) << "focused border";
  EXPECT_EQ(d.buffer.at(0, 0).fg, tui::Color::reset());
}

TEST(DrawForm, OneHeadingPerRunOfAGroup) {
  FormField a1 = text("a1"), a2 = text("a2"), none = text("n"), a3 = text("a3"), b = text("b");
  // A heading appears when a field's group differs from the last group seen. The ungrouped "n"
  // doesn't end the run, so a3 gets no second "-- A --".
  a1.group = a2.group = a3.group = "A";
  b.group = "B";
  FormState form = form_of({a1, a2, none, a3, b});
  form.selected = 9;
  EXPECT_EQ(draw(form, 13).rows(), boxed("Form",
                                         {"-- A --", "  a1: ", "  a2: ", "  n: ", "  a3: ", "-- B --", "  b: ", "",
                                          kButtons},
                                         13));
}

TEST(DrawForm, OpenChoiceListsShowEightRowsFromTheOffset) {
  std::vector<std::string> labels;
  for (int i = 0; i < 12; ++i) labels.push_back("c" + std::to_string(i));
  // While editing, the open list shows 8 choices starting at list.offset (c2–c9). "(•)" marks the
  // current value, index 3. "›" marks list.selected, index 5, drawn black on orange, and the other
  // choices are dark grey.
  FormField choice = select("pick", labels, 3);
  auto& s = *choice.as<kinds::Select>();
  s.list.selected = 5;
  s.list.offset = 2;
  FormState form = form_of({choice});
  form.editing = true;
  const Drawn d = draw(form, 15);
  EXPECT_EQ(d.rows(), boxed("Form — editing",
                            {"› pick: c3", "    ( ) c2", "    (•) c3", "    ( ) c4", "  › ( ) c5", "    ( ) c6",
                             "    ( ) c7", "    ( ) c8", "    ( ) c9", "", kButtons},
                            15));
  EXPECT_EQ(d.at(5, "› ( ) c5").style(), tui::Cell().style().patch(
                                              tui::Style{}.with_fg(colors::Black).with_bg(colors::Orange).bold()));
  EXPECT_EQ(d.at(2, "( ) c2").fg, colors::DarkGray);

  FormField checks = multi("m", {"x", "y"}, {false, true});
  // Choices without a flag count as unchecked, hence "0 selected". An offset past the end draws no
  // choices at all.
  checks.as<kinds::MultiSelect>()->checked = {false};  // fewer flags than choices
  checks.as<kinds::MultiSelect>()->list.offset = 7;    // beyond the list
  FormState multi_form = form_of({checks});
  multi_form.editing = true;
  EXPECT_EQ(draw(multi_form, 6).rows(), boxed("Form — editing", {"› m: 0 selected", "", kButtons}, 6));
  checks.as<kinds::MultiSelect>()->list.offset = 0;
  multi_form = form_of({checks});
  multi_form.editing = true;
  EXPECT_EQ(draw(multi_form, 7).rows(),
            boxed("Form — editing", {"› m: 0 selected", "  › [ ] x", "    [ ] y", "", kButtons}, 7));
}

TEST(DrawForm, TextAreasShowTheirLinesWithinLimits) {
  struct Case {
    std::string name;
    std::string text;
    std::optional<uint64_t> max_lines;
    bool editing;
    uint64_t edit_lines;
    Rows lines;
  };
  // CRLF splits like LF, and a trailing newline adds no empty line. Empty text still takes one
  // row. When not editing, max_lines caps the rows and adds "… (N more lines)", with "line" for
  // one. While editing, edit_lines replaces that cap and there is no "more" row. For example, 5
  // lines, max 2, edit 3 shows 1, 2 and 3, with the cursor after the last shown line.
  const std::vector<Case> cases = {
      {"all lines", "l1\r\nl2\n", std::nullopt, false, 6, {"  l1", "  l2"}},
      {"empty text", "", std::nullopt, false, 6, {"  "}},
      {"two of five", "1\n2\n3\n4\n5", 2, false, 6, {"  1", "  2", "  … (3 more lines)"}},
      {"two of three", "1\n2\n3", 2, false, 6, {"  1", "  2", "  … (1 more line)"}},
      {"none of them", "1\n2", 0, false, 6, {"  … (2 more lines)"}},
      {"fits its limit", "1\n2", 2, false, 6, {"  1", "  2"}},
      {"editing: the first edit_lines", "1\n2\n3\n4\n5", 2, true, 3, {"  1", "  2", "  3▏"}},
      {"editing a text shorter than that", "1\n2", std::nullopt, true, 3, {"  1", "  2▏"}},
  };
  for (const Case& c : cases) {
    FormField note = area("note", c.text);
    note.max_lines = c.max_lines;
    *note.as<kinds::TextArea>() = kinds::TextArea{c.edit_lines};
    FormState form = form_of({note});
    form.editing = c.editing;
    Rows inner{"› note:"};
    inner.insert(inner.end(), c.lines.begin(), c.lines.end());
    inner.insert(inner.end(), {"", kButtons});
    // The inner rows plus the two border rows.
    const uint16_t height = uint16_t(inner.size() + 2);
    EXPECT_EQ(draw(form, height, false, true).rows(), boxed(c.editing ? "Form — editing" : "Form", inner, height))
        << c.name;
  }
  // Editing a different field leaves this text area closed, so its max_lines still applies.
  FormField note = area("note", "1\n2\n3");
  note.max_lines = 1;
  FormState other_editing = form_of({text("t"), note});
  other_editing.editing = true;
  EXPECT_EQ(draw(other_editing, 9).rows(),
            boxed("Form — editing", {"› t: ", "  note:", "  1", "  … (2 more lines)", "", kButtons}, 9));
}

TEST(DrawForm, ButtonsShowTheirStates) {
  struct Case {
    std::string name;
    bool submit, dirty, submitting;
    size_t selected;  // 1 Save, 2 Reset, 3 Cancel
    tui::Style save, reset, cancel;
  };
  const tui::Style dim = tui::Style{}.with_fg(colors::DarkGray);
  const tui::Style on = tui::Style{}.with_fg(colors::Cyan).bold();
  const tui::Style lit = tui::Style{}.with_fg(colors::Black).with_bg(colors::Orange).bold();
  // With one field, selected 1, 2 and 3 are Save, Reset and Cancel. Save is lit only with a submit
  // line on a dirty form that isn't submitting. Reset needs dirty and not submitting, and Cancel
  // stays dim unless highlighted. A highlighted disabled Save keeps its dim text on the orange
  // background, whereas Reset and Cancel take the full highlight.
  const Case cases[] = {
      {"clean form", true, false, false, 0, dim, dim, dim},
      {"changed form", true, true, false, 0, on, on, dim},
      {"no submit command", false, true, false, 0, dim, on, dim},
      {"submitting", true, true, true, 0, dim, dim, dim},
      {"save highlighted", true, true, false, 1, lit, on, dim},
      {"disabled save highlighted", true, false, false, 1, dim.with_bg(colors::Orange), dim, dim},
      {"reset highlighted while disabled", true, false, false, 2, dim, lit, dim},
      {"cancel highlighted", true, false, false, 3, dim, dim, lit},
  };
  for (const Case& c : cases) {
    FormState form = form_of({text("a")}, c.submit ? std::optional<std::string>("app") : std::nullopt);
    form.dirty = c.dirty;
    form.submitting = c.submitting;
    form.selected = c.selected;
    const Drawn d = draw(form, 6);
    ASSERT_EQ(d.rows()[3], boxed("", {kButtons}, 3)[1]) << c.name;
    const auto look = [&](std::string_view text) { return d.at(3, text).style(); };
    const tui::Style base = tui::Cell().style();
    EXPECT_EQ(look("[ Save ]"), base.patch(c.save)) << c.name;
    EXPECT_EQ(look("Reset"), base.patch(c.reset)) << c.name;
    EXPECT_EQ(look("Cancel"), base.patch(c.cancel)) << c.name;
  }
}

TEST(DrawForm, WithoutFieldsOnlyButtonsAndMessage) {
  FormState form = form_of({});
  form.message = "Submitting...";
  // With no fields, the buttons come straight after the border and the message is dark grey.
  const Drawn d = draw(form, 5);
  EXPECT_EQ(d.rows(), boxed("Form", {kButtons, "Submitting..."}, 5));
  EXPECT_EQ(d.at(2, "Submitting").fg, colors::DarkGray);
}

TEST(DrawForm, MessagesAndErrorsKeepTheirLineBreaks) {
  FormField a = text("a");
  a.error = "bad\r\nworse";
  FormState form = form_of({a});
  form.message = "failure\nsecond line";
  // Each extra error line is indented to sit under the text after "! " and stays red. Message
  // lines take one row each, and CRLF and LF both break.
  const Drawn d = draw(form, 9);
  EXPECT_EQ(d.rows(), boxed("Form", {"› a: ", "  ! bad", "    worse", "", kButtons, "failure", "second line"}, 9));
  EXPECT_EQ(d.at(3, "worse").fg, colors::Red);
  EXPECT_EQ(d.at(7, "second line").fg, colors::DarkGray);
}

TEST(FormWindow, ShowsTheFocusMovingAsLittleAsItMust) {
  struct Case {
    std::string name;
    size_t total, rows, focus_begin, focus_end, first;
    FormWindow want;
  };
  const Case cases[] = {
      {"everything fits", 5, 5, 4, 5, 3, {0, 5, false, false}},
      {"at the top", 20, 6, 0, 1, 0, {0, 5, false, true}},
      {"down to just below the window", 20, 6, 5, 6, 0, {2, 4, true, true}},
      {"the window stays while the focus is in it", 20, 6, 3, 4, 2, {2, 4, true, true}},
      {"up to just above the window", 20, 6, 1, 2, 2, {1, 4, true, true}},
      {"the end has no marker below", 20, 6, 19, 20, 0, {15, 5, true, false}},
      {"a stale first line is pulled back to the end", 20, 6, 10, 11, 18, {10, 4, true, true}},
      {"no room left below the end", 20, 6, 19, 20, 19, {15, 5, true, false}},
      {"a focus taller than the window shows its beginning", 20, 6, 4, 12, 0, {4, 4, true, true}},
      {"tiny boxes have no markers", 20, 2, 7, 8, 0, {6, 2, false, false}},
      {"no rows at all", 20, 0, 7, 8, 3, {7, 0, false, false}},
  };
  for (const Case& c : cases) {
    const FormWindow got = form_window(c.total, c.rows, c.focus_begin, c.focus_end, c.first);
    EXPECT_EQ(std::tuple(got.first, got.count, got.more_above, got.more_below),
              std::tuple(c.want.first, c.want.count, c.want.more_above, c.want.more_below))
        << c.name;
  }
}

// A form taller than its box: the highlighted row and the message stay in view, with markers for the rest.
TEST(DrawForm, ScrollsToTheHighlightedRowAndKeepsTheMessage) {
  std::vector<FormField> fields;
  for (int i = 0; i < 60; ++i) fields.push_back(text("f" + std::to_string(i)));
  FormState form = form_of(std::move(fields));
  form.message = "Please fix the highlighted errors";
  // The Save row is selected, so the view ends at the buttons: f57–f59, the blank line and the
  // buttons. The message stays below them, outside the scrolled part.
  form.selected = form.save_row();
  Drawn d{tui::Buffer(tui::Rect{0, 0, kWidth, 9})};
  tui::Frame frame(d.buffer);
  tui::ScrollState scroll;
  draw_form(frame, d.buffer.area(), form, false, false, scroll);
  EXPECT_EQ(d.rows(), boxed("Form", {"  ↑ more above", "  f57: ", "  f58: ", "  f59: ", "", kButtons,
                                     "Please fix the highlighted errors"}, 9));
  // The offset is kept in scroll so later draws can move from it.
  const size_t first = scroll.offset;

  form.selected = 58;
  tui::Buffer again(tui::Rect{0, 0, kWidth, 9});
  tui::Frame frame_again(again);
  draw_form(frame_again, again.area(), form, false, false, scroll);
  EXPECT_EQ(scroll.offset, first) << "the focus is in view";
  // Moving up to f10 scrolls only until f10 is the first line under the marker, so the offset
  // becomes 10.
  form.selected = 10;
  tui::Buffer up(tui::Rect{0, 0, kWidth, 9});
  tui::Frame frame_up(up);
  draw_form(frame_up, up.area(), form, false, false, scroll);
  EXPECT_EQ(scroll.offset, 10u);
  EXPECT_EQ(up.lines(), boxed("Form", {"  ↑ more above", "› f10: ", "  f11: ", "  f12: ", "  f13: ", "  ↓ more below",
                                       "Please fix the highlighted errors"}, 9));
}

// Where a click lands is read from the same placement as the drawing: past the marker, fields with their
// headings, the buttons by column, nothing on the borders, the markers or the message.
TEST(DrawForm, RowAtACellFollowsTheScrolledForm) {
  std::vector<FormField> fields;
  for (int i = 0; i < 60; ++i) fields.push_back(text("f" + std::to_string(i)));
  fields[11].group = "G";
  FormState form = form_of(std::move(fields));
  form.message = "Message";
  form.selected = 10;
  const tui::Rect area{0, 0, kWidth, 9};
  tui::Buffer buffer(area);
  tui::Frame frame(buffer);
  tui::ScrollState scroll{.offset = 10};
  draw_form(frame, area, form, false, false, scroll);
  ASSERT_EQ(buffer.lines()[2], "│› f10: " + std::string(kWidth - 9, ' ') + "│");
  struct Case {
    uint16_t column, row;
    std::optional<size_t> want;
  };
  // Rows 0–8 are the top border, the "↑" marker, f10, the "G" heading, f11, f12, the "↓" marker,
  // the message and the bottom border. The heading answers for the field it heads (11). Column 0
  // is the border, and the markers, the message and both borders give nothing.
  const Case cases[] = {
      {3, 0, std::nullopt}, {3, 1, std::nullopt}, {3, 2, 10}, {3, 3, 11}, {3, 4, 11}, {3, 5, 12}, {0, 4, std::nullopt},
      {3, 6, std::nullopt}, {3, 7, std::nullopt}, {3, 8, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form_row_at(area, form, scroll, c.column, c.row), c.want) << c.column << "," << c.row;
  }

  form.selected = form.save_row();
  draw_form(frame, area, form, false, false, scroll);
  const uint16_t buttons = 6;
  // With Save selected, the buttons land on row 6. Columns 3, 15 and 22 fall inside Save, Reset
  // and Cancel, and column 40 lies past the box.
  ASSERT_EQ(buffer.row_text(buttons), "│  [ Save ]  Reset  Cancel" + std::string(kWidth - 27, ' ') + "│");
  for (const auto& [column, want] :
       {std::pair<uint16_t, std::optional<size_t>>{3, form.save_row()}, {15, form.reset_row()},
        {22, form.cancel_row()}, {40, std::nullopt}}) {
    EXPECT_EQ(form_row_at(area, form, scroll, column, buttons), want) << column;
  }
  // The blank row above the buttons maps to the last field.
  EXPECT_EQ(form_row_at(area, form, scroll, 3, 5), 59u) << "the blank line before the buttons";
}

TEST(DrawForm, CutsAtTheBottomOfTheBox) {
  std::vector<FormField> fields;
  for (int i = 0; i < 500; ++i) fields.push_back(text("f" + std::to_string(i), std::string(100, 'x')));
  FormState form = form_of(std::move(fields));
  const Rows rows = draw(form, 4).rows();
  // Only two of the 500 rows fit in a 4-row box, and each 100-character value is cut at the right
  // border.
  EXPECT_EQ(rows, boxed("Form", {"› f0: " + std::string(32, 'x'), "  f1: " + std::string(32, 'x')}, 4));
}

}  // namespace
}  // namespace dyx::forms
