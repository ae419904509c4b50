// The headless render system: it takes the user interface's overlay and empties it each frame, drives the
// camera brain like the real one, and has no picture to save.

#include "RenderTestSupport.h"

namespace engine::testing {
namespace {

class Headless : public RenderWorldTest {};

TEST_F(Headless, EmptiesTheOverlayAtTheDrawPointSoFramesDoNotPileUp) {
    renderer_.overlay().addQuad({{0, 0}, {10, 10}});
    EXPECT_EQ(renderer_.overlay().vertices().size(), 6u);
    frames(1);
    EXPECT_TRUE(renderer_.overlay().vertices().empty());
    EXPECT_TRUE(renderer_.overlay().batches().empty());
}

TEST_F(Headless, HasNoScreenshotToWriteAndSaysSo) {
    LogCapture log;
    TempDir dir;
    frames(1);
    EXPECT_FALSE(renderer_.screenshot(dir.path() / "shot.png"));
    EXPECT_TRUE(log.has(log::Level::Error, {"shot.png", "headless"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace
}  // namespace engine::testing
