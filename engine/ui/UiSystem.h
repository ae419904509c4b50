#pragma once
// The user interface's part in the frame (a WorldSystem). At frame point 4 (dispatchInput) it first tests the
// 2D colliders of the elements for new overlaps, then delivers the frame's pointer events in order (the mouse
// and every touch, see PointerHandler). At point 9 (draw), when it was given an overlay, it fills its 2D draw
// list with every visible element and appends it to the overlay, which the render system then draws over the
// scene. Without an overlay (headless, where nothing draws) the list is built only when someone reads it, so
// tests can still see what would be on screen:
//
//     auto& ui = world.addSystem<engine::UiSystem>();  // joins the frame now: before the render system
//     engine::Renderer renderer(window, world.resources().contentDir());
//     world.attachSystem(renderer);
//     ui.setOverlay(&renderer.overlay());
//
// One UiSystem per world: it joins the world's frame when made and leaves it when destroyed (so one made by
// hand must be destroyed before the world). Code that needs it finds it with UiSystem::of(world).

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/TriggerOverlaps2D.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiScene.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontAtlas;
class SceneObject;
class World;

// Whether a player (or a script acting as one) can press an element, and if not, why.
struct PressCheck {
    bool pressable = false;
    std::string reason;     // empty when pressable: "/Canvas/Play is covered by /Canvas/Popup at (640, 360)"
    glm::vec2 point{0.0f};  // where to press: the element's centre in window pixels
};

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The world's user interface (world.findSystem<UiSystem>()); nullptr when it has none.
    static UiSystem* of(const World& world);

    void dispatchInput(World& world) override;
    void draw(World& world) override;

    // The triangles on screen, back to front, window pixels: with an overlay, those of the last frame drawn (or of
    // the last rebuildDrawList); without one, built from the elements as they are at the first read after a frame.
    const DrawList2D& drawList();
    // Where each frame's triangles are appended for drawing (a render system's overlay that it draws); nullptr:
    // nowhere, and then the list is not built each frame. The overlay's owner empties it after drawing; it must
    // outlive this system or be unset first.
    void setOverlay(DrawList2D* overlay) { overlay_ = overlay; }
    // Fills the draw list from the elements as they are now.
    void rebuildDrawList();

    // --- for automation scripts ---
    // The element's centre in window pixels; empty when it is not on screen (inactive, or under no canvas).
    std::optional<glm::vec2> screenPointOf(const SceneObject& object) const;
    // The topmost raycast target under a window point; nullptr when none.
    SceneObject* hitTest(glm::vec2 windowPoint) const;
    // Whether a press at the element's centre would reach it: not when it is hidden, outside the window,
    // covered by another element, handles no pointers, or its control is not interactable.
    PressCheck checkPressable(const SceneObject& object) const;
    bool isPressable(const SceneObject& object) const { return checkPressable(object).pressable; }

    // The object a pointer holds pressed, if any.
    SceneObject* pressedBy(int pointerId) const { return pointers_.pressedBy(pointerId); }
    // The glyph atlas, opened on first use from defaultFontPath(); nullptr when the font cannot be opened.
    FontAtlas* font();
    SpriteCache& sprites() { return sprites_; }

private:
    World& world_;
    // Each snapshot kept with its storage, so taking it every frame allocates nothing. Three, because a pointer
    // handler may ask the queries above, or redraw, while the input snapshot is in use.
    UiScene inputScene_;
    bool inputSceneStale_ = true;
    std::vector<PointerEvent> events_;  // the frame's pointer events, copied: a handler may push more
    UiScene drawScene_;
    mutable UiScene queryScene_;  // mutable: only storage reused by the const queries, never read between them
    UiDrawListBuilder drawListBuilder_;
    PointerDispatcher pointers_;
    TriggerOverlaps2D triggers_;
    SpriteCache sprites_;
    std::unique_ptr<FontAtlas> font_;
    bool fontTried_ = false;
    DrawList2D drawList_;
    bool drawListStale_ = true;  // a frame was drawn without building the list
    DrawList2D* overlay_ = nullptr;
};

}  // namespace engine
