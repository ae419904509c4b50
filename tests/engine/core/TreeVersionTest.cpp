// The world's tree version moves with every change to which objects and components are live and active, and
// stands still for everything else, so views of the tree can be kept until it moves. The view tree version moves
// only with the changes that reach a view's part of the tree (in, below or around a view root).
#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

class TreeVersion : public WorldTest {
protected:
    // The tree is Parent with Child below it, Holder with a Recorder, and Other as a place to move
    // things to. One frame runs at the end so that work left over from the setup is done before a
    // test takes its first version.
    TreeVersion() {
        parent_ = &world_.createObject("Parent");
        child_ = &world_.createObject("Child", parent_);
        recorder_ = &spawn("Holder");
        other_ = &world_.createObject("Other");
        frames(1);
    }
    // The world owns all of these. A test that destroys one must not use its pointer after the
    // frame that carries the destruction out.
    SceneObject* parent_ = nullptr;
    SceneObject* child_ = nullptr;
    Recorder* recorder_ = nullptr;
    SceneObject* other_ = nullptr;
};

struct VersionCase {
    std::string name;
    // The table is built outside the fixture, so a case cannot reach its protected members and is
    // handed the objects instead. Cases leave the ones they don't need as unnamed auto&
    // parameters.
    std::function<void(World&, SceneObject& parent, SceneObject& child, Recorder&, SceneObject& other)> change;
    bool moves;
};

class TreeVersionCases : public TreeVersion, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TreeVersionCases, MovesExactlyWhenTheTreeChanges) {
    const std::uint64_t before = world_.treeVersion();
    GetParam().change(world_, *parent_, *child_, *recorder_, *other_);
    // Only whether the version differs is compared, not by how much, because one change may move
    // it several times. Comparing with the expected bool checks both directions: a missed change
    // and a needless one.
    EXPECT_EQ(world_.treeVersion() != before, GetParam().moves);
}

// Destroying at once moves the version already when the object is marked, while a destruction five
// seconds away changes nothing yet. Position, tag, name and field values do not decide what is
// live or active, so a view that depends on them has to watch them in another way.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeVersionCases,
    ::testing::Values(
        VersionCase{"ObjectMade", [](World& w, auto&, auto&, auto&, auto&) { w.createObject("New"); }, true},
        VersionCase{"ObjectDeactivated", [](World&, SceneObject& p, auto&, auto&, auto&) { p.setActive(false); }, true},
        VersionCase{"ObjectMarkedForDestruction", [](World& w, auto&, SceneObject& c, auto&, auto&) { w.destroy(c); },
                    true},
        VersionCase{"ObjectDestroyedLater", [](World& w, auto&, SceneObject& c, auto&, auto&) { w.destroy(c, 5.0f); },
                    false},
        VersionCase{"ObjectMoved", [](World&, auto&, SceneObject& c, auto&, SceneObject& o) { c.setParent(&o); },
                    true},
        VersionCase{"ComponentAdded",
                    [](World&, auto&, SceneObject& c, auto&, auto&) { c.addComponent<Plain>(); }, true},
        VersionCase{"ComponentDisabled", [](World&, auto&, auto&, Recorder& r, auto&) { r.setEnabled(false); }, true},
        VersionCase{"ComponentMarkedForDestruction", [](World& w, auto&, auto&, Recorder& r, auto&) { w.destroy(r); },
                    true},
        VersionCase{"TransformMoved",
                    [](World&, auto&, SceneObject& c, auto&, auto&) { c.transform().localPosition.x += 1.0f; }, false},
        VersionCase{"Retagged", [](World&, auto&, SceneObject& c, auto&, auto&) { c.setTag("Player"); }, false},
        VersionCase{"Renamed", [](World&, auto&, SceneObject& c, auto&, auto&) { c.setName("Renamed"); }, false},
        VersionCase{"FieldWritten", [](World&, auto&, auto&, Recorder& r, auto&) { r.count = 3; }, false}),
    [](const ::testing::TestParamInfo<VersionCase>& test) { return test.param.name; });

// A component that roots a view, as a canvas does.
class ViewRoot : public Component {
public:
    static constexpr std::string_view typeName = "ViewRoot";
    static void describe(TypeBuilder<ViewRoot>&) {}
    // This is called in the constructor, so the component already counts as a view root when it is
    // attached. The ViewRootAdded case relies on that: the attaching itself must move the view
    // version.
    ViewRoot() { rootsView(); }
};

// A view at /Ui (its panel and button below it), another one deeper, at /Holder/Overlay, and the street beside
// them.
struct ViewTree {
    // The two objects that carry a ViewRoot are not kept here, since the cases act on what lies
    // below them (panel, button) or above them (holder).
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    Recorder* buttonRecorder = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* street = nullptr;
    SceneObject* enemy = nullptr;
    Recorder* enemyRecorder = nullptr;
};

class ViewTreeVersion : public WorldTest {
protected:
    ViewTreeVersion() {
        world_.types().add<ViewRoot>();
        SceneObject& ui = world_.createObject("Ui");
        ui.addComponent<ViewRoot>();
        tree_.panel = &world_.createObject("Panel", &ui);
        tree_.buttonRecorder = &spawn("Button", tree_.panel);
        // spawn() returns the Recorder and not its object, so the object is fetched from the
        // component.
        tree_.button = &tree_.buttonRecorder->object();
        tree_.holder = &world_.createObject("Holder");
        // The root sits on Overlay and not on Holder. Holder is thus outside the view but above
        // it, which is what the FromAbove cases need.
        world_.createObject("Overlay", tree_.holder).addComponent<ViewRoot>();
        tree_.street = &world_.createObject("Street");
        tree_.enemyRecorder = &spawn("Enemy", tree_.street);
        tree_.enemy = &tree_.enemyRecorder->object();
        frames(1);
    }
    ViewTree tree_;
};

struct ViewCase {
    std::string name;
    std::function<void(World&, const ViewTree&)> change;
    // This speaks for the view version only, as the tree version has to move in each case of this
    // table.
    bool viewMoves;
};

class ViewTreeVersionCases : public ViewTreeVersion, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewTreeVersionCases, MovesExactlyWhenAViewsPartChanges) {
    const std::uint64_t before = world_.treeVersion();
    const std::uint64_t viewBefore = world_.viewTreeVersion();
    GetParam().change(world_, tree_);
    // Without this check a case expected to leave the view version alone would also pass when its
    // change did nothing at all.
    EXPECT_NE(world_.treeVersion(), before) << "every case changes the tree";
    EXPECT_EQ(world_.viewTreeVersion() != viewBefore, GetParam().viewMoves);
    // The view version may lag behind after changes elsewhere, but since a change to a view is
    // also a change to the tree, it must not be the larger of the two.
    EXPECT_LE(world_.viewTreeVersion(), world_.treeVersion()) << "the view version never runs ahead";
}

using Tree = const ViewTree&;
// Most changes come in pairs, one inside a view and one outside. For a move both ends count: Enemy
// going under Panel and Button leaving for Street each move the version, while Enemy going from
// Street to the top level touches no view. Hiding, marking or moving Holder counts because Overlay
// below it goes along.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTreeVersionCases,
    ::testing::Values(
        ViewCase{"RootMadeOutside", [](World& w, Tree) { w.createObject("Effect"); }, false},
        ViewCase{"ObjectMadeInAView", [](World& w, Tree v) { w.createObject("Label", v.panel); }, true},
        ViewCase{"ObjectHiddenOutside", [](World&, Tree v) { v.enemy->setActive(false); }, false},
        ViewCase{"ObjectHiddenInAView", [](World&, Tree v) { v.panel->setActive(false); }, true},
        ViewCase{"ViewHiddenFromAbove", [](World&, Tree v) { v.holder->setActive(false); }, true},
        ViewCase{"ObjectMarkedOutside", [](World& w, Tree v) { w.destroy(*v.enemy); }, false},
        ViewCase{"ObjectMarkedInAView", [](World& w, Tree v) { w.destroy(*v.button); }, true},
        ViewCase{"ViewMarkedFromAbove", [](World& w, Tree v) { w.destroy(*v.holder); }, true},
        ViewCase{"ObjectMovedIntoAView", [](World&, Tree v) { v.enemy->setParent(v.panel); }, true},
        ViewCase{"ObjectMovedOutOfAView", [](World&, Tree v) { v.button->setParent(v.street); }, true},
        ViewCase{"ViewMovedFromAbove", [](World&, Tree v) { v.holder->setParent(v.street); }, true},
        ViewCase{"ObjectMovedOutside", [](World&, Tree v) { v.enemy->setParent(nullptr); }, false},
        ViewCase{"ComponentAddedOutside", [](World&, Tree v) { v.enemy->addComponent<Plain>(); }, false},
        ViewCase{"ComponentAddedInAView", [](World&, Tree v) { v.button->addComponent<Plain>(); }, true},
        ViewCase{"ComponentDisabledOutside", [](World&, Tree v) { v.enemyRecorder->setEnabled(false); }, false},
        ViewCase{"ComponentDisabledInAView", [](World&, Tree v) { v.buttonRecorder->setEnabled(false); }, true},
        ViewCase{"ComponentMarkedInAView", [](World& w, Tree v) { w.destroy(*v.buttonRecorder); }, true},
        ViewCase{"ViewRootAdded", [](World&, Tree v) { v.street->addComponent<ViewRoot>(); }, true}),
    [](const ::testing::TestParamInfo<ViewCase>& test) { return test.param.name; });

TEST_F(ViewTreeVersion, MovesWhenAViewsObjectsAreDestroyedAndNotForOthers) {
    world_.destroy(*tree_.enemy);
    // The version is read after the marking, so the comparison sees only what the end of the frame
    // does when it carries the destruction out.
    std::uint64_t seen = world_.viewTreeVersion();
    frames(1);
    EXPECT_EQ(world_.viewTreeVersion(), seen) << "an enemy went";
    // A disabled component a view may still hold (a rectangle) goes at the end of the frame.
    tree_.buttonRecorder->setEnabled(false);
    world_.destroy(*tree_.buttonRecorder);
    // Disabling and marking move the version themselves, so it is read again after both. What
    // remains is the removal of a component that was already inactive, and that has to count too,
    // or a view would go on holding a pointer to it.
    seen = world_.viewTreeVersion();
    frames(1);
    EXPECT_NE(world_.viewTreeVersion(), seen) << "the button's component went";
}

TEST_F(TreeVersion, MovesWhenDestructionsAreCarriedOutAndNotInQuietFrames) {
    std::uint64_t seen = world_.treeVersion();
    // A version that moved in each frame would still pass the tests for changes, but views kept by
    // it would be rebuilt all the time.
    frames(3);
    EXPECT_EQ(world_.treeVersion(), seen) << "frames in which nothing joins, leaves or switches";
    world_.destroy(*recorder_);
    // This is taken after the marking, so the frame below has to move the version once more for
    // the removal itself.
    seen = world_.treeVersion();
    frames(1);
    EXPECT_NE(world_.treeVersion(), seen) << "the component went at the end of the frame";
}

// A view remembers just the number. If a later world could show the same one, a view kept from the
// earlier world would look up to date while its pointers lead to destroyed objects.
TEST(TreeVersionAcrossWorlds, ANewWorldNeverRepeatsAnOldWorldsVersion) {
    std::uint64_t old = 0;
    {
        // The first world is gone before the second is made, as when a game replaces its world.
        World first;
        first.createObject("A");
        old = first.treeVersion();
    }
    World second;
    EXPECT_NE(second.treeVersion(), old);
}

}  // namespace
}  // namespace engine::testing
