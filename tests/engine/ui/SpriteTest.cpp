// Sprites: images read their picture from content/textures/ (bottom row first, as the renderer expects);
// a picture that cannot be read is reported with its file and the element, and drawn as plain colour.

#include "UiTestSupport.h"

#include "engine/render/ImageFile.h"

#include <unistd.h>

#include <filesystem>

namespace engine::testing {
namespace {

class Sprites : public ::testing::Test {
public:
    Sprites() {
        std::filesystem::create_directories(content_ / "textures");
        // 2x1 pixels, left red, right blue; then a 1x2 picture, bottom white, top green (bottom row first).
        const std::uint8_t wide[] = {255, 0, 0, 255, 0, 0, 255, 255};
        const std::uint8_t tall[] = {255, 255, 255, 255, 0, 255, 0, 255};
        EXPECT_EQ(writePngFile(content_ / "textures" / "Wide.png", 2, 1, wide), "");
        EXPECT_EQ(writePngFile(content_ / "textures" / "Tall.png", 1, 2, tall), "");
        world.input().screenSize = {1280, 720};
        world.createObject("Canvas").addComponent<Canvas>();
    }
    ~Sprites() override { std::filesystem::remove_all(content_); }

    const Image* drawnPicture(const std::string& sprite) {
        SceneObject& object = world.createObject("Icon", world.find("Canvas"));
        object.addComponent<RectTransform>();
        object.addComponent<UiImage>()->sprite = sprite;
        ui.rebuildDrawList();
        world.destroy(object);
        return ui.drawList().batches().at(0).image;
    }

    std::filesystem::path content_ =
        std::filesystem::temp_directory_path() / ("brawler-ui-sprites-" + std::to_string(::getpid()));
    LogCapture logged;
    World world{content_};
    UiSystem ui{world};
};

TEST_F(Sprites, AreReadFromTheTexturesFolderBottomRowFirst) {
    const Image* wide = drawnPicture("Wide");
    ASSERT_NE(wide, nullptr) << logged.dump();
    EXPECT_EQ(wide->width, 2);
    EXPECT_EQ(wide->height, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(wide->rgba.begin(), wide->rgba.begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));

    const Image* tall = drawnPicture("Tall.png");
    ASSERT_NE(tall, nullptr) << logged.dump();
    EXPECT_EQ(std::vector<std::uint8_t>(tall->rgba.begin(), tall->rgba.begin() + 4),
              (std::vector<std::uint8_t>{255, 255, 255, 255}))
        << "the bottom row comes first";
    EXPECT_EQ(drawnPicture("Wide"), wide) << "read once and kept";
}

TEST_F(Sprites, AMissingPictureIsReportedOnceAndDrawnAsPlainColour) {
    EXPECT_EQ(drawnPicture("Coin"), nullptr);
    EXPECT_EQ(drawnPicture("Coin"), nullptr);
    EXPECT_TRUE(logged.hasError({"Coin.png", "/Canvas/Icon", "plain colour"})) << logged.dump();
    EXPECT_EQ(drawnPicture("../secrets"), nullptr);
    EXPECT_TRUE(logged.hasError({"../secrets", "not a plain file name"})) << logged.dump();
    EXPECT_EQ(logged.errorCount(), 2u);
}

}  // namespace
}  // namespace engine::testing
