/*
 * Checks when DocumentWatch says a shown document's file should be read again. Each case may
 * record a starting stamp with reading, as a load would when it starts. It then passes a run of
 * looks to due, and records each look that comes back due, as a reread would. The expected flags
 * show that a change counts only once two looks in a row agree on a stamp other than the recorded
 * one. They also show that each document keeps its own recorded stamp.
 */
#include "ui/document_watch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dyx::ui {
namespace {

using Stamp = DocumentWatch::Stamp;
using Kind = state::ShownDocument::Kind;

const Stamp kA = platform::FileStamp{1, 10, 100};
const Stamp kB = platform::FileStamp{2, 10, 100};  // renamed over: only the inode differs
// kC differs from kB in every field, so a look at kB followed by one at kC is a file still
// changing, and neither look is due.
const Stamp kC = platform::FileStamp{2, 11, 200};
// An absent stamp is a file that is not there; going away counts as a change like any other.
const Stamp kMissing = std::nullopt;

TEST(DocumentWatch, ReadsAChangeSinceItsLoadOnceItSettled) {
  struct Case {
    const char* name;
    // The stamp as the document's load started; none: looked at before any load, as the logo is.
    std::optional<Stamp> loaded;
    std::vector<Stamp> looks;
    std::vector<bool> due;
  };
  const std::vector<Case> cases = {
      {"unchanged", kA, {kA, kA, kA}, {false, false, false}},
      {"changed while its load ran", kA, {kB, kB, kB}, {false, true, false}},
      {"still being written", kA, {kB, kC, kC}, {false, false, true}},
      {"changed back before it settled", kA, {kB, kA, kA}, {false, false, false}},
      {"changed again after it was read", kA, {kB, kB, kC, kC}, {false, true, false, true}},
      {"went away, came back", kA, {kMissing, kMissing, kA, kA}, {false, true, false, true}},
      {"appeared after a failed load", kMissing, {kA, kA}, {false, true}},
      {"never loaded: the first look is what shows", std::nullopt, {kA, kA, kB, kB}, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    DocumentWatch watch;
    const state::ShownDocument document{Kind::Pane, "panes/b.yaml"};
    // Without a starting stamp, nothing is recorded before the looks, so in the last case the
    // first look only sets what shows: kA, kA, then kB, kB is due at the fourth look alone.
    if (c.loaded) watch.reading(document, *c.loaded);
    std::vector<bool> due;
    for (const Stamp& look : c.looks) {
      due.push_back(watch.due(document, look));
      // Recording the due stamp stands for the reread. The expected flags after a true answer rely
      // on it: in "changed while its load ran", kB is due once and the third kB is not.
      if (due.back()) watch.reading(document, look);
    }
    EXPECT_EQ(due, c.due) << c.name;
  }
}

TEST(DocumentWatch, EachDocumentHasItsOwnStamp) {
  DocumentWatch watch;
  const state::ShownDocument pane{Kind::Pane, "a.yaml"}, markdown{Kind::Markdown, "a.md"};
  watch.reading(pane, kA);
  watch.reading(markdown, kB);
  // Two rounds of looks show that recording the markdown's stamp left the pane's stamp alone, and
  // that a look matching the recorded stamp never falls due.
  for (int look = 0; look < 2; ++look) {
    EXPECT_FALSE(watch.due(pane, kA));
    EXPECT_FALSE(watch.due(markdown, kB));
  }
}

}  // namespace
}  // namespace dyx::ui
