/*
 * Tests AnswerLines, which takes output one line at a time and reports Nothing, a complete
 * Document or TooLarge, joining lines only when the first one begins a document. take_all feeds
 * lines through it with a callback that parses the joined text, keeps its compact form and returns
 * whether parsing succeeded.
 */
#include "services/answer_lines.hpp"

#include <gtest/gtest.h>

#include "platform/json.hpp"

namespace dyx::services {
namespace {

// Each line's outcome: "-" for nothing yet, the document's compact text, or "too large".
// ... the reader taking what the JSON parser does.
std::vector<std::string> take_all(const std::vector<std::string>& input, size_t bound = platform::kMaxAnswerBytes) {
  // Set by the callback and read only after a Document outcome.
  std::string taken;
  AnswerLines lines(
      [&](std::string_view text) {
        auto document = parse_json(text);
        if (document) taken = compact_json(*document);
        return bool(document);
      },
      bound);
  std::vector<std::string> out;
  for (const std::string& line : input) {
    switch (lines.take(line)) {
      case AnswerLines::Outcome::Nothing: out.push_back("-"); break;
      case AnswerLines::Outcome::Document: out.push_back(taken); break;
      case AnswerLines::Outcome::TooLarge: out.push_back("too large"); break;
    }
  }
  return out;
}

TEST(AnswerLines, JoinsOnlyWhatBeginsADocument) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> outcomes;
  };
  // A line that breaks a pending join is discarded along with it, even when it is a whole document
  // on its own (the "{\"x\":1}" case gives "-"). The next line then starts fresh.
  const std::vector<Case> cases = {
      {"whole lines", {"[1]", " {\"a\": 2} ", "", "42"}, {"[1]", "{\"a\":2}", "-", "42"}},
      {"joined", {"{", "\"a\":", "[1,", "2]", "}"}, {"-", "-", "-", "-", "{\"a\":[1,2]}"}},
      {"a log line in between drops the beginning", {"{", "INFO starting", "[3]"}, {"-", "-", "[3]"}},
      {"the line that breaks it may be a document", {"[", "[", "{\"x\":1}", "{\"y\":2}"}, {"-", "-", "-", "{\"y\":2}"}},
      {"text after the end breaks it", {"[", "1] tail", "[4]"}, {"-", "-", "[4]"}},
      {"a bad number is the parser's to refuse", {"[", "1.2.3]", "[5]"}, {"-", "-", "[5]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(take_all(c.lines), c.outcomes) << c.name;
}

TEST(AnswerLines, AJoinedDocumentIsBounded) {
  // With a 16-byte bound, the join of "[", "1, 2, 3, 4," and "5, 6, 7, 8]" passes it on the third
  // line. The following "[9]" is read afresh.
  EXPECT_EQ(take_all({"[", "1, 2, 3, 4,", "5, 6, 7, 8]", "[9]"}, 16), (std::vector<std::string>{"-", "-", "too large", "[9]"}));
}

}  // namespace
}  // namespace dyx::services
