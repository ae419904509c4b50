/*
 * Checks how the content folder is chosen: share/brawler/content next to the binary's bin folder
 * wins once it holds project.json, and until then the build tree's folder is returned.
 */
#include "app/ContentLocation.h"

#include "RunBinary.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

TEST(ContentLocationTest, AnInstalledBinaryUsesTheContentBesideIt) {
    testing::TempDir prefix;
    const auto binary = prefix.path / "bin" / "brawler";
    // This path need not exist, since the fallback is expected back exactly as given.
    const std::filesystem::path buildTree = "/src/brawler/content";
    std::filesystem::create_directories(binary.parent_path());
    EXPECT_EQ(findContentDir(binary, buildTree), buildTree) << "nothing installed beside it";

    const auto installed = prefix.path / "share" / "brawler" / "content";
    std::filesystem::create_directories(installed);
    EXPECT_EQ(findContentDir(binary, buildTree), buildTree) << "a folder without the project file is not content";

    std::ofstream(installed / "project.json") << "{}";
    // The expected path is made canonical because a temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(findContentDir(binary, buildTree), std::filesystem::weakly_canonical(installed));
}

}  // namespace
}  // namespace app
