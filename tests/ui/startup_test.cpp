/*
 * Checks that build_initial_state reads the logo file named in the config from DYX_TUI_CONFIG_DIR,
 * splitting it into lines with LF, CRLF and a trailing lone CR removed. The banner is one row
 * taller than the logo, for its rule. An empty file gives the three default lines, and a missing
 * file gives default_logo_lines with height 4.
 */
#include "ui/startup.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {
namespace {

TEST(Startup, LogoLinesAndBannerHeight) {
  testing::TempDir dir;
  testing::ScopedEnv env;
  env.set("DYX_TUI_CONFIG_DIR", dir.str());
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\r", {"a", "b"}},
      {"", {"", "dyx-tui", ""}},
  };
  for (const Case& c : cases) {
    dir.write("logo.txt", c.content);
    model::AppConfig config = model::AppConfig::fallback();
    config.logo = "logo.txt";
    const state::AppState app = build_initial_state(config);
    EXPECT_EQ(app.logo_lines, c.lines) << c.content;
    EXPECT_EQ(app.banner_height, c.lines.size() + 1) << c.content;
  }

  model::AppConfig missing = model::AppConfig::fallback();
  missing.logo = "nowhere.txt";
  const state::AppState app = build_initial_state(missing);
  EXPECT_EQ(app.logo_lines, default_logo_lines());
  EXPECT_EQ(app.banner_height, 4);
  // Runtime::open must provide both ends of the load and the progress channels.
  const Runtime runtime = Runtime::open();
  EXPECT_TRUE(runtime.load_tx && runtime.load_rx && runtime.progress_tx && runtime.progress_rx);
}

}  // namespace
}  // namespace dyx::ui
