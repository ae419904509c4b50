// Handles know when their target is gone: destroyed objects and components, and scenes unloaded under static
// instance fields.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

// Sets its static instance in awake, the way game managers do.
class Manager : public Component {
public:
    static constexpr std::string_view typeName = "Manager";
    static void describe(TypeBuilder<Manager>&) {}
    // Static, so it outlives the world of each test. Nothing here clears it when its manager goes;
    // it is expected to test false by itself.
    static inline Handle<Manager> instance;

protected:
    void awake() override { instance = this; }
};

// Holds a handle across scene loads.
class Keeper : public Component {
public:
    static constexpr std::string_view typeName = "Keeper";
    static void describe(TypeBuilder<Keeper>& type) { type.field("manager", &Keeper::manager); }
    Handle<Manager> manager;
};

class Handles : public WorldTest {
protected:
    Handles() {
        // Scenes name components by type name, so Manager has to be registered before a test loads
        // a scene that contains one.
        world_.types().add<Manager>();
        world_.types().add<Keeper>();
        // Keeps a handle left by an earlier test in the same process from reaching this one.
        Manager::instance.reset();
    }
};

TEST_F(Handles, AnEmptyHandleTestsFalseAndResolvesToNothing) {
    const Handle<SceneObject> none;
    const Handle<Recorder> null(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_EQ(none.get(), nullptr);
    // Called by name to get the raw pointer; writing an arrow expression would dereference null.
    EXPECT_EQ(null.operator->(), nullptr);
}

TEST_F(Handles, HandlesToTheSameTargetCompareEqualAndFollowIt) {
    Recorder& hero = spawn("Hero");
    const Handle<Recorder> a(&hero);
    // A handle to a derived component converts to one of its base type and still resolves to the
    // same object.
    const Handle<Component> b(a);
    EXPECT_TRUE(a == &hero);
    EXPECT_EQ(b.get(), &hero);
    EXPECT_EQ(a->object().name(), "Hero");
    EXPECT_FALSE(a == Handle<Recorder>(&spawn("Other")));
}

// Only the root is destroyed, yet handles to the child object and its component must go as well.
// They stay valid right after the call, since destruction waits for the end of the frame.
TEST_F(Handles, EveryHandleIntoADestroyedTreeTestsFalseFromTheEndOfThatFrame) {
    Recorder& root = spawn("Root");
    Recorder& child = spawn("Child", &root.object());
    const Handle<SceneObject> rootObject(&root.object());
    const Handle<SceneObject> childObject(&child.object());
    const Handle<Recorder> rootComponent(&root);
    const Handle<Component> childComponent(&child);

    world_.destroy(root.object());
    EXPECT_TRUE(rootObject && childObject && rootComponent && childComponent) << "still there until the frame ends";
    world_.frame(Frame60);

    EXPECT_FALSE(rootObject);
    EXPECT_FALSE(childObject);
    EXPECT_FALSE(rootComponent);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(rootComponent.get(), nullptr);
    EXPECT_EQ(childObject.get(), nullptr);
}

TEST_F(Handles, AStaticInstanceAndHandlesHeldAcrossALoadTestFalseOnceTheirSceneIsUnloaded) {
    addScene("First", {{{"name", "Game"}, {"components", {{{"type", "Manager"}}}}}});
    // Left empty so that no new Manager awakes on the second load and sets the static instance
    // again, which would hide whether the old handle went false.
    addScene("Second", nlohmann::json::array());
    loadNow("First");
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(&Manager::instance->object(), world_.find("Game"));

    SceneObject& kept = world_.createObject("Kept");
    // Keeps the object through the load, so the keeper's field is read from a living component
    // while its target is gone with the first scene.
    world_.dontDestroyOnLoad(kept);
    Keeper& keeper = *kept.addComponent<Keeper>();
    keeper.manager = Manager::instance;
    loadNow("Second");

    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(Manager::instance.get(), nullptr);
    // An assertion that stops the test, because the keeper reference used next is valid only if
    // this object survived.
    ASSERT_EQ(world_.find("Kept"), &kept);
    EXPECT_FALSE(keeper.manager);
}

TEST_F(Handles, AHandleToAReplacedInstancePointsAtTheNewOneOnlyWhenReassigned) {
    addScene("First", {{{"name", "Game"}, {"components", {{{"type", "Manager"}}}}}});
    loadNow("First");
    // A separate copy of the handle. Loading the scene again makes a new Manager whose awake
    // reassigns the static instance, while this copy stays tied to the destroyed one.
    const Handle<Manager> old = Manager::instance;
    loadNow("First");

    EXPECT_FALSE(old);
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(&Manager::instance->object(), world_.find("Game"));
}

}  // namespace
}  // namespace engine::testing
