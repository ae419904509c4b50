/*
 * Ties pointer input, element snapshots and the 2D draw list together for each frame. Input and
 * drawing each re-collect their own UiScene from the world, then pass it on: input to the trigger
 * tests and the pointer dispatcher, drawing to the list builder, whose triangles go to the overlay
 * if one is set. The const queries share a third snapshot and collect it afresh on each call, so
 * an element found by one query must not be kept across the next. Two stale flags carry state
 * between calls, one for the input snapshot and one for a draw list not yet built.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/UiContentCheck.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontPath.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Rounds to whole pixels for messages, halves away from zero: (639.5, 12.2) reads "(640, 12)".
std::string describePoint(glm::vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

// An object counts as below itself; a null object gives false.
bool isSameOrBelow(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The outermost inactive object on the way from the root down to `object`.
const SceneObject* outermostInactive(const SceneObject& object) {
    const SceneObject* found = nullptr;
    // The walk goes upwards and overwrites its find, so the match nearest the root wins: with /A
    // and /A/B both inactive, asking for /A/B returns /A.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) found = o;
    return found;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), sprites_(world.resources().contentDir()) {
    world_.attachSystem(*this);
    world_.scenes().addSceneCheck(checkUiContent);
}

UiSystem::~UiSystem() { world_.detachSystem(*this); }

UiSystem* UiSystem::of(const World& world) { return world.findSystem<UiSystem>(); }

FontAtlas* UiSystem::font() {
    // Marked before the attempt, so a font that fails to open is not tried again on every frame.
    if (!fontTried_) {
        fontTried_ = true;
        auto atlas = std::make_unique<FontAtlas>(defaultFontPath(world_.resources().contentDir()));
        if (atlas->isOpen()) font_ = std::move(atlas);
    }
    return font_.get();
}

void UiSystem::dispatchInput(World& world) {
    inputScene_.recollect(world);
    triggers_.update(world, inputScene_);
    inputSceneStale_ = true;  // trigger hooks and pointer handlers may move, show or hide elements
    // Captures only `this`, so the function keeps it inline instead of on the heap.
    const PointerDispatcher::SceneSource current = [this]() -> const UiScene& {
        // Collects at most once per event, and only if the dispatcher asks for the scene; events
        // that never ask cost nothing here.
        if (inputSceneStale_) inputScene_.recollect(world_);
        inputSceneStale_ = false;
        return inputScene_;
    };
    events_ = world.input().pointerEvents();  // assigning keeps the storage
    for (const PointerEvent& event : events_) {
        pointers_.dispatch(event, current);
        inputSceneStale_ = true;
    }
}

void UiSystem::draw(World&) {
    if (!overlay_) {
        drawListStale_ = true;  // nothing draws it: built when read
        return;
    }
    rebuildDrawList();
    // The overlay gets each batch as a slice of the shared vertex array: firstVertex 6 with
    // vertexCount 3 passes vertices 6 to 8.
    for (const DrawBatch2D& batch : drawList_.batches())
        overlay_->addTriangles(batch.image, drawList_.vertices().data() + batch.firstVertex, batch.vertexCount);
}

const DrawList2D& UiSystem::drawList() {
    if (drawListStale_) rebuildDrawList();
    return drawList_;
}

void UiSystem::rebuildDrawList() {
    drawListStale_ = false;
    drawScene_.recollect(world_);
    FontAtlas* atlas = font();
    // Taken before the build so that a change made during it shows up; without a font there is
    // nothing to compare and no second build.
    const std::uint64_t generation = atlas ? atlas->generation() : 0;
    drawListBuilder_.build(drawScene_, atlas, sprites_, drawList_);
    // New glyphs may have grown the atlas and moved the texture coordinates of texts built before them.
    if (atlas && atlas->generation() != generation) drawListBuilder_.build(drawScene_, atlas, sprites_, drawList_);
}

std::optional<glm::vec2> UiSystem::screenPointOf(const SceneObject& object) const {
    queryScene_.recollect(world_);
    const UiElement* element = queryScene_.find(object);
    if (!element) return std::nullopt;
    return element->geometry.windowCenter();
}

SceneObject* UiSystem::hitTest(glm::vec2 windowPoint) const {
    queryScene_.recollect(world_);
    const UiElement* hit = queryScene_.topmostRaycastTarget(windowPoint);
    return hit ? hit->object : nullptr;
}

PressCheck UiSystem::checkPressable(const SceneObject& object) const {
    PressCheck check;
    const std::string name = object.path();
    // Captures the result by reference, so refusals after the point is computed still report where
    // the element is, while earlier ones leave it at (0, 0).
    auto refuse = [&](std::string why) {
        check.reason = name + " " + why;
        return check;
    };
    if (!object.isLive()) return refuse("is not part of the running game");
    if (object.isDestroyPending()) return refuse("is being destroyed");
    if (!object.activeInHierarchy()) {
        const SceneObject* inactive = outermostInactive(object);
        return refuse(inactive == &object ? "is hidden (inactive)" : "is hidden: " + inactive->path() + " is inactive");
    }
    queryScene_.recollect(world_);
    const UiElement* element = queryScene_.find(object);
    if (!element) return refuse("is not under an enabled Canvas");
    check.point = element->geometry.windowCenter();
    const glm::vec2 screen = world_.input().screenSize;
    // The edges count as inside: in a window 1280 wide, x = 1280 passes and 1280.5 is refused.
    if (check.point.x < 0.0f || check.point.y < 0.0f || check.point.x > screen.x || check.point.y > screen.y)
        return refuse("is outside the window at " + describePoint(check.point));

    const UiElement* hitElement = queryScene_.topmostRaycastTarget(check.point);
    SceneObject* hit = hitElement ? hitElement->object : nullptr;
    if (!hit) return refuse("takes no pointer at " + describePoint(check.point) + ": no raycast-target graphic there");
    // Either direction is accepted: a button's label may take the hit for the button, and a button
    // may take it for a label that was asked about. Anything else, siblings included, covers the
    // element.
    if (!isSameOrBelow(hit, &object) && !isSameOrBelow(&object, hit))
        return refuse("is covered by " + hit->path() + " at " + describePoint(check.point));
    // Resolved from the object that was hit rather than the one asked about, because the hit is
    // where a real press would start.
    SceneObject* target = pointerTargetOf(hit);
    if (!target) return refuse("does not respond to pointers: no Button or pointer handler on it or above it");
    // A target without a Selectable passes, since only a control can be switched to not
    // interactable.
    if (const Selectable* control = target->getComponent<Selectable>(); control && !control->isInteractable())
        return refuse(target == &object ? "is not interactable" : "is not interactable: " + target->path() + " is not");
    check.pressable = true;
    return check;
}

}  // namespace engine
