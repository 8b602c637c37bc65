/*
 * Checks the environment helpers against the process's own state: a set value reads back and
 * appears in the snapshot, an empty value differs from an unset one, non-UTF-8 values are skipped,
 * and the current directory follows the process's chdir.
 */
#include "platform/environment.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace dyx::platform {
namespace {

TEST(Environment, ReadsAndSetsVariables) {
  set_env_var("DYX_TEST_VALUE", "é x");
  EXPECT_EQ(env_var("DYX_TEST_VALUE"), "é x");
  EXPECT_EQ(environment_snapshot().at("DYX_TEST_VALUE"), "é x");
  // An empty value is still present, so env_var gives "" rather than nullopt.
  set_env_var("DYX_TEST_VALUE", "");
  EXPECT_EQ(env_var("DYX_TEST_VALUE"), "");
  ::unsetenv("DYX_TEST_VALUE");
  EXPECT_EQ(env_var("DYX_TEST_VALUE"), std::nullopt);
  EXPECT_EQ(environment_snapshot().count("DYX_TEST_VALUE"), 0u);
}

TEST(Environment, SkipsValuesThatAreNotUtf8) {
  ::setenv("DYX_TEST_BYTES", "a\xff", 1);
  EXPECT_EQ(env_var("DYX_TEST_BYTES"), std::nullopt);
  EXPECT_EQ(environment_snapshot().count("DYX_TEST_BYTES"), 0u);
  ::unsetenv("DYX_TEST_BYTES");
}

TEST(Environment, CurrentDirectoryFollowsTheProcess) {
  const auto before = std::filesystem::current_path();
  // canonical resolves a symlinked temp directory, so the comparison is made against the real
  // path.
  const auto temp = std::filesystem::canonical(std::filesystem::temp_directory_path());
  std::filesystem::current_path(temp);
  EXPECT_EQ(current_dir(), temp.string());
  EXPECT_EQ(current_dir_or_dot(), temp.string());
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace dyx::platform
