#include "engine/ui/UiAdOverlay.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusStart.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Canvas units at the 1280 x 720 reference: the standard 320 x 50 strip as large as it looks on a phone.
constexpr glm::vec2 BannerStripSize{480.0f, 72.0f};
constexpr glm::vec2 PanelSize{820.0f, 480.0f};
constexpr float HeaderHeight = 72.0f;
constexpr float CloseSize = 56.0f;

constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 Ink{0.12f, 0.13f, 0.18f, 1.0f};
constexpr glm::vec4 Accent{0.16f, 0.42f, 0.88f, 1.0f};
constexpr glm::vec4 Gold{1.0f, 0.78f, 0.22f, 1.0f};

struct Placement {
    glm::vec2 anchor;             // anchors and pivot together: the point of the parent it sticks to
    glm::vec2 position{0.0f};
    glm::vec2 size;
};

SceneObject& makeElement(World& world, std::string name, SceneObject& parent, const Placement& place) {
    SceneObject& object = world.createObject(std::move(name), &parent);
    auto* rect = object.addComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return object;
}

// An element that fills its parent, less `inset` on every side.
SceneObject& makeFill(World& world, std::string name, SceneObject& parent, float inset = 0.0f) {
    SceneObject& object = world.createObject(std::move(name), &parent);
    auto* rect = object.addComponent<RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(-2.0f * inset);
    return object;
}

UiImage& addImage(SceneObject& object, glm::vec4 color, bool takesPointers) {
    auto* image = object.addComponent<UiImage>();
    image->color = color;
    image->raycastTarget = takesPointers;
    return *image;
}

Text& addText(SceneObject& object, std::string text, float fontSize, glm::vec4 color,
              TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto* label = object.addComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;  // a press on a label belongs to what is behind it
    return *label;
}

glm::vec2 bannerAnchor(BannerPosition position) {
    switch (position) {
    case BannerPosition::Top: return {0.5f, 1.0f};
    case BannerPosition::Bottom: return {0.5f, 0.0f};
    case BannerPosition::TopLeft: return {0.0f, 1.0f};
    case BannerPosition::TopRight: return {1.0f, 1.0f};
    case BannerPosition::BottomLeft: return {0.0f, 0.0f};
    case BannerPosition::BottomRight: return {1.0f, 0.0f};
    case BannerPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

std::string kindLabel(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTERSTITIAL";
    case AdKind::RewardedVideo: return "REWARDED VIDEO";
    case AdKind::Video: return "VIDEO";
    }
    return {};
}

bool isVideo(AdKind kind) { return kind == AdKind::RewardedVideo || kind == AdKind::Video; }

// What the line under the title says: the seconds left while a video plays, then how it ended.
std::string countdownText(const OnScreenAd& ad) {
    if (!isVideo(ad.kind)) return {};
    if (ad.remainingSeconds > 0.0)
        return "Video ends in " + std::to_string(static_cast<long>(std::ceil(ad.remainingSeconds))) + " s";
    return ad.rewardEarned ? "Reward earned" : "Video finished";
}

float playedFraction(const OnScreenAd& ad) {
    const double total = ad.shownSeconds + ad.remainingSeconds;
    return total > 0.0 ? static_cast<float>(std::clamp(ad.shownSeconds / total, 0.0, 1.0)) : 1.0f;
}

}  // namespace

UiAdOverlay::UiAdOverlay(World& world, Controls controls)
    : world_(world), controls_(std::make_shared<Controls>(std::move(controls))) {}

UiAdOverlay::~UiAdOverlay() {
    *controls_ = {};  // the buttons' listeners share it: a press from now on reaches no one
    if (SceneObject* root = root_.get()) {
        root->setActive(false);
        world_.destroy(*root);
    }
}

SceneObject& UiAdOverlay::ensureRoot() {
    if (SceneObject* root = root_.get()) return *root;
    SceneObject& root = world_.createObject(std::string(RootName));
    world_.dontDestroyOnLoad(root);
    auto* canvas = root.addComponent<Canvas>();
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortOrder = CanvasSortOrder;
    // Made first, so whatever full-screen ad comes later is drawn over every banner.
    world_.createObject("Banners", &root);
    root_ = &root;
    views_.clear();  // views of an earlier root went with it
    return root;
}

void UiAdOverlay::makeTappable(SceneObject& object, std::uint64_t id) {
    auto* button = object.addComponent<Button>();
    button->transition = SelectableTransition::None;
    button->clicked.add(this, [controls = controls_, id] {
        if (controls->click) controls->click(id);
    });
}

UiAdOverlay::View UiAdOverlay::makeBanner(const OnScreenAd& ad) {
    SceneObject& group = *ensureRoot().find("Banners");
    SceneObject& banner = makeElement(world_, "Banner", group, {bannerAnchor(ad.position), {}, BannerStripSize});
    addImage(banner, Gold, true);
    makeTappable(banner, ad.id);
    addImage(makeFill(world_, "Face", banner, 3.0f), Ink, false);
    SceneObject& badge = makeElement(world_, "Badge", banner, {{0.0f, 0.5f}, {12.0f, 0.0f}, {44.0f, 28.0f}});
    addImage(badge, Gold, false);
    addText(makeFill(world_, "Label", badge), "Ad", 18.0f, Ink);
    SceneObject& title = makeElement(world_, "Title", banner, {{0.5f, 0.5f}, {24.0f, 0.0f}, {400.0f, 60.0f}});

    View view;
    view.id = ad.id;
    view.object = &banner;
    view.title = &addText(title, ad.title, 22.0f, White);
    return view;
}

UiAdOverlay::View UiAdOverlay::makeFullScreen(const OnScreenAd& ad) {
    SceneObject& screen = makeFill(world_, "FullScreen", ensureRoot());
    addImage(screen, {0.0f, 0.0f, 0.0f, 0.8f}, true);  // shields the game from every press

    SceneObject& panel = makeElement(world_, "Panel", screen, {{0.5f, 0.5f}, {}, PanelSize});
    addImage(panel, {0.96f, 0.96f, 0.98f, 1.0f}, true);
    makeTappable(panel, ad.id);
    SceneObject& header = makeElement(world_, "Header", panel, {{0.5f, 1.0f}, {}, {PanelSize.x, HeaderHeight}});
    addImage(header, Accent, false);
    addText(makeElement(world_, "Kind", header, {{0.0f, 0.5f}, {28.0f, 0.0f}, {500.0f, HeaderHeight}}),
            kindLabel(ad.kind), 26.0f, White, TextAlignment::MiddleLeft);
    SceneObject& title = makeElement(world_, "Title", panel, {{0.5f, 0.5f}, {0.0f, 50.0f}, {760.0f, 80.0f}});
    addText(makeElement(world_, "Note", panel, {{0.5f, 0.5f}, {0.0f, -10.0f}, {760.0f, 32.0f}}),
            "A simulated test ad: nothing leaves this device", 20.0f, {0.45f, 0.47f, 0.55f, 1.0f});
    SceneObject& countdown = makeElement(world_, "Countdown", panel, {{0.5f, 0.5f}, {0.0f, -80.0f}, {760.0f, 50.0f}});
    SceneObject& track = makeElement(world_, "Progress", panel, {{0.5f, 0.0f}, {0.0f, 56.0f}, {680.0f, 16.0f}});
    addImage(track, {0.82f, 0.84f, 0.9f, 1.0f}, false);
    UiImage& fill = addImage(makeFill(world_, "Fill", track), Accent, false);
    fill.imageType = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;

    // Beside the panel, not in it, so a press on it is the close and not a tap on the ad.
    const glm::vec2 corner = PanelSize * 0.5f - glm::vec2((HeaderHeight - CloseSize) * 0.5f + CloseSize * 0.5f);
    SceneObject& close = makeElement(world_, "Close", screen, {{0.5f, 0.5f}, corner, {CloseSize, CloseSize}});
    addImage(close, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    auto* closeButton = close.addComponent<Button>();
    close.addComponent<CancelButton>();  // Escape or a gamepad's B closes the ad as well
    // The ad is a panel of its own, with its close as the main control: a screen whose keys and buttons act only
    // on panels (a level, where B defends) still lets B, Start or Enter close it.
    close.addComponent<FocusStart>();
    closeButton->clicked.add(this, [controls = controls_] {
        if (controls->close) controls->close();
    });
    addText(makeFill(world_, "Label", close), "\xC3\x97", 44.0f, White);  // U+00D7 MULTIPLICATION SIGN

    View view;
    view.id = ad.id;
    view.object = &screen;
    view.title = &addText(title, ad.title, 38.0f, Ink);
    view.countdown = &addText(countdown, {}, 26.0f, {0.35f, 0.37f, 0.45f, 1.0f});
    view.progress = &fill;
    view.close = &close;
    return view;
}

void UiAdOverlay::refresh(View& view, const OnScreenAd& ad) {
    if (Text* title = view.title.get()) title->text = ad.title;
    if (Text* countdown = view.countdown.get()) countdown->text = countdownText(ad);
    if (UiImage* progress = view.progress.get()) {
        progress->fillAmount = playedFraction(ad);
        if (SceneObject* track = progress->object().parent(); track && track->activeSelf() != isVideo(ad.kind))
            track->setActive(isVideo(ad.kind));
    }
    if (SceneObject* close = view.close.get(); close && close->activeSelf() != ad.closeAllowed)
        close->setActive(ad.closeAllowed);
}

void UiAdOverlay::remove(View& view) {
    if (SceneObject* object = view.object.get()) {
        object->setActive(false);  // off the screen now, though destruction waits for the frame's end
        world_.destroy(*object);
    }
}

void UiAdOverlay::present(std::span<const OnScreenAd> ads) {
    if (!root_) views_.clear();  // the root was destroyed from outside, and its views with it
    std::erase_if(views_, [&](View& view) {
        const bool shown = std::any_of(ads.begin(), ads.end(), [&](const OnScreenAd& ad) { return ad.id == view.id; });
        if (!shown || !view.object) {
            remove(view);
            return true;
        }
        return false;
    });
    for (const OnScreenAd& ad : ads) {
        auto found = std::find_if(views_.begin(), views_.end(), [&](const View& view) { return view.id == ad.id; });
        if (found == views_.end()) {
            views_.push_back(ad.fullScreen() ? makeFullScreen(ad) : makeBanner(ad));
            found = views_.end() - 1;
        }
        refresh(*found, ad);
    }
}

}  // namespace engine
