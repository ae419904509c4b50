// The world's tree version moves with every change to which objects and components are live and active, and
// stands still for everything else, so views of the tree can be kept until it moves.
#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

class TreeVersion : public WorldTest {
protected:
    TreeVersion() {
        parent_ = &world_.createObject("Parent");
        child_ = &world_.createObject("Child", parent_);
        recorder_ = &spawn("Holder");
        other_ = &world_.createObject("Other");
        frames(1);
    }
    SceneObject* parent_ = nullptr;
    SceneObject* child_ = nullptr;
    Recorder* recorder_ = nullptr;
    SceneObject* other_ = nullptr;
};

struct VersionCase {
    std::string name;
    std::function<void(World&, SceneObject& parent, SceneObject& child, Recorder&, SceneObject& other)> change;
    bool moves;
};

class TreeVersionCases : public TreeVersion, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TreeVersionCases, MovesExactlyWhenTheTreeChanges) {
    const std::uint64_t before = world_.treeVersion();
    GetParam().change(world_, *parent_, *child_, *recorder_, *other_);
    EXPECT_EQ(world_.treeVersion() != before, GetParam().moves);
}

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

TEST_F(TreeVersion, MovesWhenDestructionsAreCarriedOutAndNotInQuietFrames) {
    std::uint64_t seen = world_.treeVersion();
    frames(3);
    EXPECT_EQ(world_.treeVersion(), seen) << "frames in which nothing joins, leaves or switches";
    world_.destroy(*recorder_);
    seen = world_.treeVersion();
    frames(1);
    EXPECT_NE(world_.treeVersion(), seen) << "the component went at the end of the frame";
}

TEST(TreeVersionAcrossWorlds, ANewWorldNeverRepeatsAnOldWorldsVersion) {
    std::uint64_t old = 0;
    {
        World first;
        first.createObject("A");
        old = first.treeVersion();
    }
    World second;
    EXPECT_NE(second.treeVersion(), old);
}

}  // namespace
}  // namespace engine::testing
