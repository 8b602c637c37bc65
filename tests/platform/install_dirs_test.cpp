/*
 * Checks that the install directories come from the executable's path. A binary under prefix/bin
 * uses that prefix's share and lib folders wherever the tree was moved, and a binary in the build
 * folder uses the source tree.
 */
#include "platform/install_dirs.hpp"

#include <gtest/gtest.h>

#include "build_paths.hpp"

namespace dyx::platform {
namespace {

TEST(InstallDirs, AnInstalledProgramLooksBesideItselfWhereverItWasMoved) {
  struct Case {
    std::string executable;
    std::string prefix;
  };
  const Case cases[] = {
      {"/usr/bin/dyx-tui", "/usr"},
      {"/tmp/unpacked/usr/bin/dyx-tui", "/tmp/unpacked/usr"},
      {"/bin/dyx-tui", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    const InstallDirs dirs = install_dirs_for(c.executable);
    // For /bin the prefix is the root, so the folders start at "/share" rather than "//share".
    const std::string prefix = c.prefix == "/" ? "" : c.prefix;
    EXPECT_TRUE(dirs.data.starts_with(prefix + "/share/")) << dirs.data;
    EXPECT_TRUE(dirs.modules.starts_with(prefix + "/lib")) << dirs.modules;
    EXPECT_EQ(dirs.config_base, prefix + "/share/doc/dyx-tui/examples");
    EXPECT_EQ(dirs.fallback_config, prefix + "/share/doc/dyx-tui/examples/nav.yaml");
  }
}

TEST(InstallDirs, AProgramInItsBuildFolderUsesTheSourceTree) {
  // install_dirs() for the running test binary must give the same answers as the path of a binary
  // in the build folder.
  for (const InstallDirs& dirs : {install_dirs_for(DYX_TEST_BIN_DIR "/dyx-tui"), install_dirs()}) {
    EXPECT_EQ(dirs.fallback_config, DYX_TEST_SOURCE_DIR "/config/nav.yaml");
    EXPECT_EQ(dirs.config_base, std::string(DYX_TEST_SOURCE_DIR) + "/config");
    EXPECT_EQ(dirs.data, DYX_TEST_SOURCE_DIR "/data");
    EXPECT_TRUE(dirs.modules.starts_with(DYX_TEST_BIN_DIR "/")) << dirs.modules;
  }
}

}  // namespace
}  // namespace dyx::platform
