#include "platform/file_stamp.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_dir.hpp"

namespace dyx::platform {
namespace {

TEST(FileStamp, TellsAFileRenamedOverTheOldOneApart) {
  testing::TempDir dir;
  const std::string path = dir.write("nav.yaml", "same");
  const auto before = file_stamp(path);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->size, 4u);
  EXPECT_GT(before->modified_ns, 0);
  EXPECT_EQ(file_stamp(path), before);

  // As editors save: a new file of the same size renamed over the path.
  const std::string fresh = dir.write("nav.yaml.new", "same");
  ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
  const auto after = file_stamp(path);
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);

  EXPECT_FALSE(file_stamp(dir.str() + "/missing.yaml"));
}

}  // namespace
}  // namespace dyx::platform
