// Pictures on disk: a PNG written from bottom-up rows reads back the same way round, a missing or broken
// file is an error naming it, and texture names cannot leave the textures folder.

#include "RenderTestSupport.h"

#include "engine/render/ImageFile.h"

#include <fstream>

namespace engine::testing {
namespace {

TEST(ImageFile, APngWrittenBottomRowFirstReadsBackTheSameWayRound) {
    TempDir dir;
    // 2 × 3 pixels, each row its own colour: red at the bottom, green in the middle, blue on top.
    const std::vector<std::uint8_t> rows = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255,
                                            0,   255, 0, 255, 0,   0, 255, 255, 0, 0, 255, 255};
    const auto file = dir.path() / "rows.png";
    ASSERT_EQ(writePngFile(file, 2, 3, rows.data()), "");
    const ImageFileResult read = readImageFile(file);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.image.width, 2);
    EXPECT_EQ(read.image.height, 3);
    EXPECT_EQ(read.image.rgba, rows);
    EXPECT_GT(read.image.version, 0u) << "a picture read is a picture to upload";
}

TEST(ImageFile, AMissingOrBrokenFileIsAnErrorNamingIt) {
    TempDir dir;
    EXPECT_NE(readImageFile(dir.path() / "missing.png").error.find("missing.png"), std::string::npos);
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    const ImageFileResult broken = readImageFile(dir.path() / "broken.png");
    EXPECT_NE(broken.error.find("broken.png"), std::string::npos);
    EXPECT_EQ(broken.image.width, 0);
}

TEST(ImageFile, WritingIntoAMissingFolderFailsNamingTheFile) {
    TempDir dir;
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 255};
    const std::string error = writePngFile(dir.path() / "no" / "such" / "shot.png", 1, 1, pixel.data());
    EXPECT_NE(error.find("shot.png"), std::string::npos);
}

TEST(TexturePath, IsAFileInTheTexturesFolderForAPlainName) {
    const TexturePathResult result = texturePath("/content", "brick.png");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.path, std::filesystem::path("/content/textures/brick.png"));
}

TEST(TexturePath, RejectsNamesThatReachOutsideTheFolder) {
    for (const char* name : {"../secret.png", "sub/brick.png", "/etc/passwd", "..", ""}) {
        const TexturePathResult result = texturePath("/content", name);
        EXPECT_NE(result.error, "") << name;
        EXPECT_TRUE(result.path.empty()) << name;
    }
}

}  // namespace
}  // namespace engine::testing
