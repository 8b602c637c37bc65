// The manual page and --help name the same options and environment variables.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "build_paths.hpp"
#include "ui/flags.hpp"

namespace dyx::ui {
namespace {

std::set<std::string> all_matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

std::string manual_page() {
  std::ifstream in(DYX_TEST_SOURCE_DIR "/docs/dyx-tui.1");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::regex kVariable(R"(\b((?:DYX_|NO_)[A-Z_]+)\b)");

TEST(FlagsManual, HelpAndManualPageNameTheSameOptionsAndVariables) {
  const std::string help = usage_text();
  const std::string page = manual_page();
  ASSERT_FALSE(page.empty());

  // In the page an option is marked up as "Fl -config", which shows as "--config".
  std::set<std::string> page_options;
  for (const std::string& name : all_matches(page, std::regex(R"(\bFl (-?[A-Za-z][A-Za-z-]*))"))) {
    page_options.insert("-" + name);
  }
  EXPECT_EQ(all_matches(help, std::regex(R"((?:^|[\s,|\[])(--?[a-z][a-z-]*))")), page_options);
  EXPECT_EQ(all_matches(help, kVariable), all_matches(page, kVariable));
}

}  // namespace
}  // namespace dyx::ui
