#pragma once
// Puts the simulated ads on screen with the user interface, so the window shows them and the player (or a
// script acting as one) presses them like any other element, headless too. It keeps a root object
// "AdOverlay" (made on first need, kept across scene loads) whose canvas sorts above every scene canvas:
//
//     /AdOverlay/Banner                  a strip at the banner's position; tapping it taps the ad
//     /AdOverlay/Banner/Title            the ad's title
//     /AdOverlay/FullScreen              a dark backdrop over the whole window: nothing below takes pointers
//     /AdOverlay/FullScreen/Panel        the ad itself: Header/Kind, Title, Note, Countdown, Progress/Fill
//     /AdOverlay/FullScreen/Close        the close control, shown only while closing is allowed
//
// Several banners at once all go by the name "Banner" (a path finds the oldest). What the player presses is
// handed to the owner's controls; the overlay never changes the ads itself.
//
//     engine::UiAdOverlay overlay(world, {[&] { ads.close(); }, [&](std::uint64_t id) { ads.click(id); }});
//     ads.setOverlay(&overlay);

#include "engine/ads/AdOverlay.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Text;
class UiImage;
class World;

class UiAdOverlay final : public AdOverlay {
public:
    // What the player's presses do.
    struct Controls {
        std::function<void()> close;               // the close control of the full-screen ad was clicked
        std::function<void(std::uint64_t)> click;  // the ad with this id was tapped
    };

    static constexpr std::string_view RootName = "AdOverlay";
    // Above any canvas a scene is expected to use.
    static constexpr int CanvasSortOrder = 30000;

    // `world` must outlive the overlay.
    UiAdOverlay(World& world, Controls controls);
    // Takes its objects off the screen (they go at the end of the frame).
    ~UiAdOverlay() override;
    UiAdOverlay(const UiAdOverlay&) = delete;
    UiAdOverlay& operator=(const UiAdOverlay&) = delete;

    // Makes the elements match the ads: new ones appear, gone ones are hidden at once, the rest are refreshed.
    void present(std::span<const OnScreenAd> ads) override;

    // The root object; nullptr before the first ad or after something destroyed it.
    SceneObject* root() const { return root_.get(); }

private:
    struct View {
        std::uint64_t id = 0;
        Handle<SceneObject> object;
        Handle<Text> title;
        Handle<Text> countdown;     // full-screen ads only
        Handle<UiImage> progress;   // full-screen ads only
        Handle<SceneObject> close;  // full-screen ads only
    };

    SceneObject& ensureRoot();
    View makeBanner(const OnScreenAd& ad);
    View makeFullScreen(const OnScreenAd& ad);
    // A pressable element that taps the ad.
    void makeTappable(SceneObject& object, std::uint64_t id);
    static void refresh(View& view, const OnScreenAd& ad);
    void remove(View& view);

    World& world_;
    std::shared_ptr<Controls> controls_;  // shared with the buttons' listeners, which may outlive the overlay
    Handle<SceneObject> root_;
    std::vector<View> views_;
};

}  // namespace engine
