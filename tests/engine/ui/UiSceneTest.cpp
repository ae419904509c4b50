// A user-interface snapshot kept and taken again into the same storage lists exactly what a fresh snapshot
// lists, in the same order and places, while elements and canvases are hidden, shown, added, reordered and
// destroyed between the two, and while elements, their parents and canvases move without anything joining or
// leaving.

#include "UiTestSupport.h"

#include "engine/ui/UiScene.h"

#include <functional>

namespace engine::testing {
namespace {

// Puts one long-lived UiScene through a series of changes and compares it after each with a scene
// collected from nothing. The fixture builds three canvases with nested panels; each Step alters
// the world through the fixture and states the draw order it should give. Steps build on one
// another, so their order matters: what one hides, moves or adds stays so until a later one
// changes it. The kept scene is recollected after every step and checked against both the written
// list and the fresh scene.
class UiScenes : public UiTest {
public:
    UiScenes() {
        panel("A", {100, 100}, {50, 50});
        SceneObject& b = panel("B", {300, 100}, {80, 80});
        panel("B1", {10, 10}, {20, 20}, &b);
        back = &canvasNamed("Back", -1);
        panel("K", {640, 360}, {1280, 720}, back);
        top = &canvasNamed("Top", 5);
        panel("T", {640, 600}, {200, 50}, top);
    }

    // The canvas is a root object, and it appears in the collected elements itself, just ahead of
    // its children.
    SceneObject& canvasNamed(const std::string& name, int sortOrder) {
        SceneObject& object = world.createObject(name);
        object.addComponent<Canvas>()->sortOrder = sortOrder;
        return object;
    }

    // Later steps hide, disable and reorder these two canvases but never destroy them, so the
    // pointers stay valid for the whole test.
    SceneObject* back = nullptr;
    SceneObject* top = nullptr;
};

std::vector<std::string> namesOf(const UiScene& scene) {
    std::vector<std::string> names;
    for (const UiElement& e : scene.elements()) names.push_back(e.object->name());
    return names;
}

void expectSameElements(const UiScene& kept, const UiScene& fresh) {
    // Stops here on a mismatch, which also guarantees equal lengths for the indexed loop below.
    ASSERT_EQ(namesOf(kept), namesOf(fresh));
    for (std::size_t i = 0; i < fresh.elements().size(); ++i) {
        const UiElement &k = kept.elements()[i], &f = fresh.elements()[i];
        // Names alone would not show that both scenes refer to the same object.
        EXPECT_EQ(k.object, f.object);
        // Compared exactly, without tolerance: reused storage has to give the very values a fresh
        // collection computes.
        EXPECT_EQ(k.geometry.localToWindow, f.geometry.localToWindow) << f.object->name();
        EXPECT_EQ(k.geometry.localMin, f.geometry.localMin) << f.object->name();
        EXPECT_EQ(k.geometry.localMax, f.geometry.localMax) << f.object->name();
    }
}

struct Step {
    const char* what;
    // Receives the fixture as an argument, so the lambdas capture nothing and find their objects
    // when the step runs.
    std::function<void(UiScenes&)> change;
    std::vector<std::string> expected;  // the elements afterwards, in draw order
};

TEST_F(UiScenes, ATakenAgainSceneMatchesAFreshOne) {
    const std::vector<Step> steps = {
        {"as built", [](UiScenes&) {}, {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"a child hidden", [](UiScenes& s) { s.world.find("/Canvas/B/B1")->setActive(false); },
         {"Back", "K", "Canvas", "A", "B", "Top", "T"}},
        {"shown again and moved",
         [](UiScenes& s) {
             SceneObject* b1 = s.world.find("/Canvas/B/B1");
             b1->setActive(true);
             // Moved in the same step that shows it again, so geometry remembered from before it
             // was hidden would be wrong.
             b1->getComponent<RectTransform>()->anchoredPosition = {30, 5};
         },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        // Nothing joins or leaves here: the kept scene must still see where things went.
        {"moved, resized and turned alone",
         [](UiScenes& s) {
             SceneObject* b = s.world.find("/Canvas/B");
             b->getComponent<RectTransform>()->sizeDelta = {120, 40};
             b->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
             s.world.find("/Canvas/B/B1")->getComponent<RectTransform>()->anchoredPosition = {-8, 2};
         },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        // Only the parent changes: its child must follow it all the same.
        {"a parent scaled alone", [](UiScenes& s) { s.world.find("/Canvas/B")->transform().localScale = {2, 0.5f, 1}; },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"a parent's anchors moved alone",
         [](UiScenes& s) {
             // B1 is not touched, yet its window geometry depends on B's rectangle and must be
             // computed anew.
             auto* rect = s.world.find("/Canvas/B")->getComponent<RectTransform>();
             rect->anchorMin = {0.1f, 0.2f};
             rect->anchorMax = {0.6f, 0.3f};
             rect->pivot = {0, 1};
         },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"the window resized", [](UiScenes& s) { s.world.input().screenSize = {800, 600}; },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"a canvas scaled at the same window size",
         [](UiScenes& s) {
             // The window stays at 800x600 from the step before, so noticing a new window size is
             // not enough to catch this change.
             Canvas* scaler = s.canvas->getComponent<Canvas>();
             scaler->scaleMode = CanvasScaleMode::ConstantPixelSize;
             scaler->scaleFactor = 1.5f;
         },
         {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"nothing changed", [](UiScenes&) {}, {"Back", "K", "Canvas", "A", "B", "B1", "Top", "T"}},
        {"an element added", [](UiScenes& s) { s.panel("C", {500, 500}, {10, 10}); },
         {"Back", "K", "Canvas", "A", "B", "B1", "C", "Top", "T"}},
        {"a canvas disabled", [](UiScenes& s) { s.back->getComponent<Canvas>()->setEnabled(false); },
         {"Canvas", "A", "B", "B1", "C", "Top", "T"}},
        {"canvases reordered", [](UiScenes& s) { s.top->getComponent<Canvas>()->sortOrder = -5; },
         {"Top", "T", "Canvas", "A", "B", "B1", "C"}},
        {"a canvas hidden and an element destroyed",
         [](UiScenes& s) {
             // Hides the canvas object, where an earlier step disabled only the Canvas component;
             // both must drop the canvas with its children. No frame runs after the destroy call,
             // so A has to be missing from the list at once.
             s.top->setActive(false);
             s.world.destroy(*s.world.find("/Canvas/A"));
         },
         {"Canvas", "B", "B1", "C"}},
        {"canvases back and a new one", [](UiScenes& s) {
             // Top kept its order of -5 while hidden, so it returns ahead of Back at -1. New, with
             // order 0, comes after the older Canvas.
             s.top->setActive(true);
             s.back->getComponent<Canvas>()->setEnabled(true);
             s.panel("N", {5, 5}, {10, 10}, &s.canvasNamed("New", 0));
         },
         {"Top", "T", "Back", "K", "Canvas", "B", "B1", "C", "New", "N"}},
    };
    // Declared outside the loop so that each recollection starts from the storage of the step
    // before; only the first starts empty.
    UiScene kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*this);
        kept.recollect(world);
        // The written list catches a wrong order that kept and fresh scenes might share; the
        // comparison after it adds objects and geometry.
        EXPECT_EQ(namesOf(kept), step.expected);
        expectSameElements(kept, UiScene::collect(world));
    }
}

}  // namespace
}  // namespace engine::testing
