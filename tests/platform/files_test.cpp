/*
 * Tests the path and file helpers: quoting as an escaped string literal, lexical parent and join
 * rules, bounded reading of regular UTF-8 text files with the system's error texts, and the search
 * order for configuration-relative paths. The fixture gives each test a fresh canonical directory
 * and restores the working directory and DYX_TUI_CONFIG_DIR afterwards.
 */
#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "build_paths.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace dyx::platform {
namespace {

namespace fs = std::filesystem;

// Creates any missing parent folders first, so that a nested name such as config/both.yaml can be
// written in one call.
void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory; the working directory and DYX_TUI_CONFIG_DIR are restored afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears any value inherited from the caller's environment, so that each test starts with no
    // configured folder.
    env_.unset("DYX_TUI_CONFIG_DIR");
    // canonical makes the expected paths match the working directory as the process reports it,
    // even where the temp folder lies behind a symlink.
    root_ = fs::canonical(dir_.path());
  }

  dyx::testing::TempDir dir_;
  dyx::testing::ScopedEnv env_;
  fs::path root_;
};

TEST(Quoted, EscapesLikeAStringLiteral) {
  const std::pair<std::string, std::string> cases[] = {
      {"cfg/nav.yaml", R"("cfg/nav.yaml")"},
      {"", R"("")"},
      {R"(a"b\c)", R"("a\"b\\c")"},
      {"t\tn\nr\r", R"("t\tn\nr\r")"},
      {std::string("nul\0", 4), R"("nul\0")"},
      {"esc\x1b" "del\x7f", R"("esc\u{1b}del\u{7f}")"},
      {"c1\xc2\x85", R"("c1\u{85}")"},
      {"é €", "\"é €\""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::quoted(in), out) << in;
}

TEST(ParentDir, RemovesTheLastComponent) {
  // Purely lexical: "a/./b" and "a/.." both give "a", so dot components are not resolved. A bare
  // name or "." gives "", while root alone or an empty path has no parent.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"cfg/nav.yaml", "cfg"},
      {"nav.yaml", ""},
      {"/etc/dyx/main.yaml", "/etc/dyx"},
      {"/main.yaml", "/"},
      {"a/b/", "a"},
      {"a//b", "a"},
      {"a/./b", "a"},
      {"./x", "."},
      {"../x", ".."},
      {"a/..", "a"},
      {".", ""},
      {"/", std::nullopt},
      {"//", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(parent_dir(in), out) << in;
}

TEST(JoinPath, UsesOneSeparator) {
  EXPECT_EQ(join_path("a", "b.yaml"), "a/b.yaml");
  EXPECT_EQ(join_path("a/", "b.yaml"), "a/b.yaml");
  EXPECT_EQ(join_path("", "b.yaml"), "b.yaml");
  // An absolute second part replaces the first entirely.
  EXPECT_EQ(join_path("a", "/abs/b.yaml"), "/abs/b.yaml");
}

TEST_F(TempDirTest, ReadTextFileTakesOnlyRegularFilesWithinTheBound) {
  write_file(root_ / "ok.txt", "héllo\n");
  write_file(root_ / "bad.txt", "a\xff");
  // Ten bytes equals the bound and is read; the eleven bytes on the next line exceed it.
  write_file(root_ / "full.txt", std::string(10, 'x'));
  write_file(root_ / "over.txt", std::string(11, 'x'));
  write_file(root_ / "locked.txt", "secret");
  // With no permissions the open fails, except for root, which the loop skips.
  fs::permissions(root_ / "locked.txt", fs::perms::none);
  // The link points at itself, so opening it fails with too many levels of symbolic links.
  fs::create_symlink("loop", root_ / "loop");
  // Nobody writes to it: opening it for reading would wait for a writer forever.
  ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);

  const std::pair<std::string, std::string> cases[] = {
      {"ok.txt", "text: héllo\n"},
      {"full.txt", "text: xxxxxxxxxx"},
      {"over.txt", "error: larger than 10 bytes"},
      {"bad.txt", "error: stream did not contain valid UTF-8"},
      {"missing", "error: No such file or directory"},
      {"loop", "error: Too many levels of symbolic links"},
      {".", "error: not a regular file"},
      {"fifo", "error: not a regular file"},
      {"/dev/zero", "error: not a regular file"},
      {"locked.txt", "error: Permission denied"},
  };
  for (const auto& [name, expected] : cases) {
    if (name == "locked.txt" && ::geteuid() == 0) continue;  // root reads it anyway
    // Every case is read with a bound of 10 bytes.
    const auto read = read_text_file((root_ / name).string(), 10);
    EXPECT_EQ(read ? "text: " + *read : "error: " + read.error(), expected) << name;
  }
  EXPECT_TRUE(path_exists(root_.string()));
  EXPECT_FALSE(path_exists((root_ / "missing").string()));
}

TEST_F(TempDirTest, ResolveConfigRelativePrefersConfigDirThenWorkingDirThenTheFallbacksFolderElseAsWritten) {
  const fs::path config = root_ / "config";
  const fs::path work = root_ / "work";
  write_file(config / "both.yaml", "");
  write_file(work / "both.yaml", "");
  write_file(work / "only_cwd.yaml", "");
  // The search order is DYX_TUI_CONFIG_DIR, then the working directory, then the source tree's
  // config folder, and otherwise the text unchanged; an absolute path is returned as written.
  env_.chdir(work);
  env_.set("DYX_TUI_CONFIG_DIR", config.string());

  EXPECT_EQ(resolve_config_relative("both.yaml"), (config / "both.yaml").string());
  EXPECT_EQ(resolve_config_relative("only_cwd.yaml"), (work / "only_cwd.yaml").string());
  // A program run from its build folder falls back to the folder of the fallback configuration.
  EXPECT_EQ(resolve_config_relative("panes/menu.yaml"), DYX_TEST_SOURCE_DIR "/config/panes/menu.yaml");
  EXPECT_EQ(resolve_config_relative("nowhere.yaml"), "nowhere.yaml");
  EXPECT_EQ(resolve_config_relative("/abs/x.yaml"), "/abs/x.yaml");

  env_.unset("DYX_TUI_CONFIG_DIR");
  // Without the variable, both.yaml now resolves in the working directory.
  EXPECT_EQ(resolve_config_relative("both.yaml"), (work / "both.yaml").string());
}

}  // namespace
}  // namespace dyx::platform
