#include "services/answer_lines.hpp"

#include <gtest/gtest.h>

namespace dyx::services {
namespace {

// Each line's outcome: "-" for nothing yet, the document's text, or "too large".
std::vector<std::string> take_all(AnswerLines& lines, const std::vector<std::string>& input) {
  std::vector<std::string> out;
  for (const std::string& line : input) {
    const auto [document, too_large] = lines.take(line);
    out.push_back(too_large ? "too large" : document ? std::string(*document) : "-");
  }
  return out;
}

TEST(AnswerLines, JoinsOnlyWhatBeginsADocument) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> outcomes;
  };
  const std::vector<Case> cases = {
      {"whole lines", {"[1]", " {\"a\": 2} ", "", "42", "\"s\""}, {"[1]", "{\"a\": 2}", "-", "42", "\"s\""}},
      {"joined", {"{", "\"a\":", "[1,", "2]", "}"}, {"-", "-", "-", "-", "{\n\"a\":\n[1,\n2]\n}"}},
      {"a log line in between drops the beginning", {"{", "INFO starting", "[3]"}, {"-", "-", "[3]"}},
      {"the line that breaks it may be a document", {"[", "[", "{\"x\":1}", "{\"y\":2}"}, {"-", "-", "-", "{\"y\":2}"}},
      {"text after the end breaks it", {"[", "1] tail", "[4]"}, {"-", "-", "[4]"}},
      {"a bad number is the parser's to refuse", {"[", "1.2.3]", "[5]"}, {"-", "[\n1.2.3]", "[5]"}},
  };
  for (const Case& c : cases) {
    AnswerLines lines;
    EXPECT_EQ(take_all(lines, c.lines), c.outcomes) << c.name;
  }
}

TEST(AnswerLines, AJoinedDocumentIsBounded) {
  AnswerLines lines(16);
  EXPECT_EQ(take_all(lines, {"[", "1, 2, 3, 4,", "5, 6, 7, 8]", "[9]"}), (std::vector<std::string>{"-", "-", "too large", "[9]"}));
}

}  // namespace
}  // namespace dyx::services
