// The ads' overlay as user-interface elements: banners sit at their positions with their titles, a full-screen
// ad covers the game and takes every press, its close control shows only while closing is allowed and hands
// a click to the owner (also from the keys and the gamepad), and ads that leave the screen leave it at once.

#include "UiTestSupport.h"

#include "engine/ui/CancelButton.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAdOverlay.h"

namespace engine::testing {
namespace {

OnScreenAd banner(std::uint64_t id, BannerPosition position) {
    OnScreenAd ad;
    ad.id = id;
    ad.kind = AdKind::Banner;
    ad.title = "Test banner (network A)";
    ad.position = position;
    return ad;
}

OnScreenAd fullScreen(std::uint64_t id, AdKind kind, double shown, double remaining) {
    OnScreenAd ad;
    ad.id = id;
    ad.kind = kind;
    ad.title = "Test ad " + std::to_string(id);
    ad.shownSeconds = shown;
    ad.remainingSeconds = remaining;
    ad.closeAllowed = remaining <= 0.0;
    ad.rewardEarned = kind == AdKind::RewardedVideo && remaining <= 0.0;
    return ad;
}

class UiAdOverlayTest : public UiTest {
public:
    UiAdOverlayTest() { button("GameButton", {640, 360}, {1280, 720}); }  // the whole window: under every ad

    void show(std::vector<OnScreenAd> ads) {
        shown_ = std::move(ads);
        overlay.present(shown_);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* found = world.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
    WindowRect rectOf(const std::string& path) { return at(path).getComponent<RectTransform>()->windowRect(); }
    // Presses an element where a player would: at its centre, after checking it can be pressed.
    void press(const std::string& path) {
        const PressCheck check = ui.checkPressable(at(path));
        ASSERT_TRUE(check.pressable) << check.reason;
        tap(check.point);
    }

    UiAdOverlay overlay{world, {[] { note("close"); }, [](std::uint64_t id) { note("click " + std::to_string(id)); }}};

private:
    std::vector<OnScreenAd> shown_;
};

struct BannerCase {
    const char* name;
    BannerPosition position;
    glm::vec2 anchor;  // the corner or edge point of the window it sticks to, in window pixels
    glm::vec2 pivot;   // the same point of the banner, as fractions of its size
};

void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }

class BannerPlacement : public UiAdOverlayTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPlacement, SitsAtItsPositionWithItsTitle) {
    show({banner(7, GetParam().position)});
    const WindowRect rect = rectOf("/AdOverlay/Banners/Banner");
    const glm::vec2 point = rect.min + rect.size() * GetParam().pivot;
    EXPECT_NEAR(point.x, GetParam().anchor.x, 0.01f);
    EXPECT_NEAR(point.y, GetParam().anchor.y, 0.01f);
    EXPECT_GT(rect.size().x, rect.size().y * 4.0f);  // a strip
    EXPECT_EQ(text("/AdOverlay/Banners/Banner/Title"), "Test banner (network A)");
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BannerPlacement,
    ::testing::Values(BannerCase{"Top", BannerPosition::Top, {640, 720}, {0.5f, 1.0f}},
                      BannerCase{"Bottom", BannerPosition::Bottom, {640, 0}, {0.5f, 0.0f}},
                      BannerCase{"TopLeft", BannerPosition::TopLeft, {0, 720}, {0.0f, 1.0f}},
                      BannerCase{"TopRight", BannerPosition::TopRight, {1280, 720}, {1.0f, 1.0f}},
                      BannerCase{"BottomLeft", BannerPosition::BottomLeft, {0, 0}, {0.0f, 0.0f}},
                      BannerCase{"BottomRight", BannerPosition::BottomRight, {1280, 0}, {1.0f, 0.0f}},
                      BannerCase{"Center", BannerPosition::Center, {640, 360}, {0.5f, 0.5f}}),
    CaseName{});

TEST_F(UiAdOverlayTest, ATappedBannerIsReportedByItsId) {
    show({banner(7, BannerPosition::Bottom)});
    press("/AdOverlay/Banners/Banner");
    EXPECT_EQ(journal(), (std::vector<std::string>{"click 7"}));
}

TEST_F(UiAdOverlayTest, AFullScreenAdTakesThePressesMeantForTheGame) {
    show({fullScreen(3, AdKind::Interstitial, 0.0, 0.0)});
    const PressCheck check = ui.checkPressable(at("/Canvas/GameButton"));
    EXPECT_FALSE(check.pressable);
    EXPECT_NE(check.reason.find("covered by /AdOverlay/FullScreen"), std::string::npos) << check.reason;
    tap({640, 360});
    EXPECT_EQ(journal(), (std::vector<std::string>{"click 3"}));  // the ad's panel, not the game's button
    tap({20, 20});                                                // the backdrop: nothing at all
    EXPECT_EQ(journal(), (std::vector<std::string>{"click 3"}));
}

TEST_F(UiAdOverlayTest, FullScreenAdsAreDrawnOverBannersAndTheGame) {
    show({banner(1, BannerPosition::Center)});
    show({banner(1, BannerPosition::Center), fullScreen(2, AdKind::Interstitial, 0.0, 0.0)});
    EXPECT_EQ(ui.hitTest({640, 360}), &at("/AdOverlay/FullScreen/Panel"));

    ui.rebuildDrawList();
    const std::vector<Vertex2D>& drawn = ui.drawList().vertices();
    auto firstDrawn = [&](auto matches) { return std::find_if(drawn.begin(), drawn.end(), matches) - drawn.begin(); };
    const auto backdrop = firstDrawn([](const Vertex2D& v) {
        return v.color == glm::vec4(0, 0, 0, 0.8f) && glm::distance(v.position, glm::vec2(1280, 720)) < 0.01f;
    });
    const auto gameButton = firstDrawn([](const Vertex2D& v) { return v.color == glm::vec4(1.0f); });
    const auto bannerFrame =
        firstDrawn([](const Vertex2D& v) { return v.color == glm::vec4(1.0f, 0.78f, 0.22f, 1.0f); });
    ASSERT_LT(backdrop, std::ssize(drawn)) << "no window-sized backdrop drawn";
    EXPECT_LT(gameButton, backdrop);
    EXPECT_LT(bannerFrame, backdrop);
}

TEST_F(UiAdOverlayTest, TheCloseControlShowsOnlyOnceClosingIsAllowed) {
    show({fullScreen(4, AdKind::RewardedVideo, 2.2, 2.8)});
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Countdown"), "Video ends in 3 s");
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Header/Kind"), "REWARDED VIDEO");
    EXPECT_NEAR(at("/AdOverlay/FullScreen/Panel/Progress/Fill").getComponent<UiImage>()->fillAmount, 0.44f, 1e-4f);
    const PressCheck hidden = ui.checkPressable(at("/AdOverlay/FullScreen/Close"));
    EXPECT_FALSE(hidden.pressable);
    EXPECT_NE(hidden.reason.find("hidden"), std::string::npos) << hidden.reason;

    show({fullScreen(4, AdKind::RewardedVideo, 5.0, 0.0)});
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Countdown"), "Reward earned");
    press("/AdOverlay/FullScreen/Close");
    EXPECT_EQ(journal(), (std::vector<std::string>{"close"}));
}

TEST_F(UiAdOverlayTest, AnInterstitialHasNoVideoProgressAndClosesAtOnce) {
    show({fullScreen(5, AdKind::Interstitial, 0.0, 0.0)});
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Title"), "Test ad 5");
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Countdown"), "");
    EXPECT_FALSE(at("/AdOverlay/FullScreen/Panel/Progress").activeSelf());
    press("/AdOverlay/FullScreen/Close");
    EXPECT_EQ(journal(), (std::vector<std::string>{"close"}));
}

TEST_F(UiAdOverlayTest, AnAdThatLeavesTheScreenLeavesItAtOnce) {
    show({banner(1, BannerPosition::Top), fullScreen(2, AdKind::Interstitial, 0.0, 0.0)});
    SceneObject& closedPanel = at("/AdOverlay/FullScreen");
    show({banner(1, BannerPosition::Top)});
    EXPECT_FALSE(closedPanel.activeInHierarchy());
    EXPECT_TRUE(ui.isPressable(at("/Canvas/GameButton")));
    frame();
    EXPECT_EQ(world.find("/AdOverlay/FullScreen"), nullptr);
    EXPECT_NE(world.find("/AdOverlay/Banners/Banner"), nullptr);

    show({fullScreen(3, AdKind::Video, 0.0, 5.0)});  // a new ad is a new panel
    EXPECT_EQ(text("/AdOverlay/FullScreen/Panel/Title"), "Test ad 3");
    frame();
    EXPECT_EQ(world.find("/AdOverlay/Banners/Banner"), nullptr);
}

// On a screen whose keys and buttons act only on panels (a level, where B defends and Enter jumps), the ad is
// such a panel: Escape, B and Start close it once closing is allowed, and nothing under it is pressed.
struct AdKeyCase {
    const char* name;
    bool pad;
    const char* key;
    double remainingSeconds;  // of the video; 0 once it may be closed
    bool closes;
};
void PrintTo(const AdKeyCase& c, std::ostream* out) { *out << c.name; }

class AdKeys : public UiAdOverlayTest, public ::testing::WithParamInterface<AdKeyCase> {};

TEST_P(AdKeys, CloseTheAdOnAScreenThatActsOnlyOnPanels) {
    const AdKeyCase& c = GetParam();
    canvas->addComponent<FocusNavigator>()->onlyOnPanels = true;
    at("/Canvas/GameButton").addComponent<CancelButton>();  // the game's own way back, as a level's pause control
    show({fullScreen(6, AdKind::Video, 1.0, c.remainingSeconds)});
    frame();
    c.pad ? pad(c.key) : key(c.key);
    EXPECT_EQ(journal(), c.closes ? std::vector<std::string>{"close"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, AdKeys,
                         ::testing::Values(AdKeyCase{"Escape", false, "escape", 0.0, true},
                                           AdKeyCase{"PadB", true, "b", 0.0, true},
                                           AdKeyCase{"PadStart", true, "start", 0.0, true},
                                           AdKeyCase{"PadBWhileTheVideoPlays", true, "b", 4.0, false},
                                           AdKeyCase{"EscapeWhileTheVideoPlays", false, "escape", 4.0, false}),
                         CaseName{});

TEST_F(UiAdOverlayTest, StaysAcrossSceneLoads) {
    show({banner(1, BannerPosition::Top)});
    world.destroySceneObjects();
    EXPECT_EQ(world.find("/Canvas"), nullptr);
    EXPECT_NE(world.find("/AdOverlay/Banners/Banner"), nullptr);
}

TEST(UiAdOverlayLifetime, PressesAfterTheOverlayIsGoneReachNoOne) {
    World world;
    UiSystem ui(world);
    journal().clear();
    auto overlay = std::make_unique<UiAdOverlay>(world, UiAdOverlay::Controls{[] { note("close"); }, {}});
    const OnScreenAd ad = fullScreen(1, AdKind::Interstitial, 0.0, 0.0);
    overlay->present({&ad, 1});
    Button* close = world.find("/AdOverlay/FullScreen/Close")->getComponent<Button>();
    overlay.reset();
    close->clicked.raise();  // as a click would, were the control still on screen
    EXPECT_TRUE(journal().empty());
    world.frame(1.0 / 60.0);
    EXPECT_EQ(world.find("/AdOverlay"), nullptr);
}

}  // namespace
}  // namespace engine::testing
