// The object pool: copies made inactive up front, handed out in ring order, the oldest reused when all are in
// use, given back by deactivation, reset through Poolable, destroyed copies replaced, and no allocation when
// taking or giving back.

#include "CoreTestSupport.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "tests/bench/AllocationCounter.h"

#include <ostream>
#include <sstream>

namespace engine::testing {
namespace {

// Counts the takes from a pool and remembers what its object looked like at the last one.
class Respawner : public Component, public Poolable {
public:
    static constexpr std::string_view typeName = "Respawner";
    static void describe(TypeBuilder<Respawner>&) {}

    int takes = 0;
    bool activeWhenTaken = false;
    glm::vec3 positionWhenTaken{0.0f};

    void onTakenFromPool() override {
        ++takes;
        activeWhenTaken = object().activeInHierarchy();
        positionWhenTaken = transform().position();
    }
};

class Pools : public WorldTest {
protected:
    Pools() {
        world_.types().add<Respawner>();
        content_.write("prototypes/Spark.json",
                       R"({"name": "Spark", "components": [{"type": "Recorder"}, {"type": "Respawner"}]})");
        content_.write("prototypes/Ember.json",
                       R"({"name": "Ember", "components": [{"type": "Plain"}, {"type": "Respawner"}]})");
    }

    ObjectPool makePool(const char* prototype, std::size_t size) {
        return ObjectPool(world_, world_.resources().prototype(prototype), size);
    }

    // Which copy (by the order the pool made them) each take returned.
    static int indexOf(const std::vector<SceneObject*>& copies, const SceneObject* copy) {
        const auto it = std::find(copies.begin(), copies.end(), copy);
        return it == copies.end() ? -1 : static_cast<int>(it - copies.begin());
    }
};

TEST_F(Pools, CopiesAreMadeInactiveAndLive) {
    ObjectPool pool = makePool("Spark", 3);
    EXPECT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool.inUse(), 0u);
    int copies = 0;
    world_.forEachRoot([&](SceneObject& root) {
        if (root.name() != "Spark") return;
        ++copies;
        EXPECT_TRUE(pool.owns(root));
        EXPECT_FALSE(root.activeSelf());
    });
    EXPECT_EQ(copies, 3);
    frames(1);
    EXPECT_EQ(timesNoted("Spark.start"), 0);  // nothing of an inactive copy runs
}

TEST_F(Pools, TakingPlacesActivatesAndResetsTheCopy) {
    ObjectPool pool = makePool("Spark", 2);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    SceneObject* copy = pool.take({1, 2, 3}, turned);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(copy->transform().rotation(), turned), 1.0f, 1e-6f);
    const auto& respawner = *copy->getComponent<Respawner>();
    EXPECT_EQ(respawner.takes, 1);
    EXPECT_TRUE(respawner.activeWhenTaken);  // the hook comes after activation and placing
    EXPECT_EQ(respawner.positionWhenTaken, glm::vec3(1, 2, 3));
    EXPECT_EQ(pool.inUse(), 1u);

    // Taken by position only, a copy keeps the rotation it had.
    copy->transform().setRotation(turned);
    pool.giveBack(*copy);
    pool.take({0, 0, 0});
    SceneObject* again = pool.take({5, 0, 0});
    EXPECT_EQ(again, copy);
    EXPECT_NEAR(glm::dot(again->transform().rotation(), turned), 1.0f, 1e-6f);
    EXPECT_EQ(again->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(respawner.takes, 2);
}

// A sequence of takes ("t") and give-backs ("b" and the copy's index), and the copies the takes return.
struct RingCase {
    std::string name;
    std::size_t size;
    std::string steps;
    std::string taken;
};

void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class RingOrder : public Pools, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingOrder, TakesFollowTheRing) {
    const RingCase& c = GetParam();
    ObjectPool pool = makePool("Ember", c.size);
    std::vector<SceneObject*> copies;  // in the order the pool made them
    world_.forEachRoot([&](SceneObject& root) {
        if (pool.owns(root)) copies.push_back(&root);
    });
    ASSERT_EQ(copies.size(), c.size);

    std::istringstream steps(c.steps);
    std::string taken;
    for (std::string step; steps >> step;) {
        if (step == "t") {
            taken += (taken.empty() ? "" : " ") + std::to_string(indexOf(copies, pool.take({0, 0, 0})));
        } else {
            ASSERT_EQ(step[0], 'b') << step;
            EXPECT_TRUE(pool.giveBack(*copies.at(std::stoul(step.substr(1)))));
        }
    }
    EXPECT_EQ(taken, c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, RingOrder,
    ::testing::Values(
        // Never given back: strictly in turn, the oldest reused once all are out (the pooler of the design).
        RingCase{"NeverGivenBack", 3, "t t t t t", "0 1 2 0 1"},
        RingCase{"SingleCopyIsAlwaysReused", 1, "t t t", "0 0 0"},
        // A copy given back is taken before one still in use.
        RingCase{"GivenBackBeforeInUse", 3, "t t t b1 t t", "0 1 2 1 0"},
        // Of the free copies, the one taken longest ago comes first; never-taken copies count as oldest.
        RingCase{"FreeCopiesInTurn", 3, "t t b0 t t t", "0 1 2 0 1"},
        RingCase{"AllGivenBackKeepTheirTurn", 3, "t t t b2 b0 b1 t t t", "0 1 2 0 1 2"}),
    CaseName());

TEST_F(Pools, ReusingACopyInUseRestartsItsActivation) {
    ObjectPool pool = makePool("Spark", 1);
    SceneObject* first = pool.take({1, 0, 0});
    frames(1);
    journal().clear();
    SceneObject* second = pool.take({2, 0, 0});
    EXPECT_EQ(second, first);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Spark.disable", "Spark.enable"}));
    EXPECT_EQ(second->transform().position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(second->getComponent<Respawner>()->takes, 2);
}

TEST_F(Pools, DeactivatingACopyGivesItBack) {
    ObjectPool pool = makePool("Ember", 2);
    SceneObject* copy = pool.take({0, 0, 0});
    copy->setActive(false);  // as an effect that ends itself
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST_F(Pools, GivingBackAnObjectOfNoPoolChangesNothing) {
    LogCapture log;
    ObjectPool pool = makePool("Ember", 1);
    SceneObject& stranger = world_.createObject("Stranger");
    EXPECT_FALSE(pool.giveBack(stranger));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_TRUE(log.has(log::Level::Warning, {"/Stranger", "not a copy of this pool"}));
}

TEST_F(Pools, ADestroyedCopyIsReplacedWhenItsTurnComes) {
    LogCapture log;
    ObjectPool pool = makePool("Ember", 2);
    SceneObject* doomed = pool.take({0, 0, 0});
    world_.destroy(*doomed);
    frames(1);
    pool.take({0, 0, 0});                      // the other copy
    SceneObject* fresh = pool.take({7, 0, 0});  // the destroyed copy's turn
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isLive());
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->name(), "Ember");
    EXPECT_EQ(fresh->transform().position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool.inUse(), 2u);
    EXPECT_TRUE(log.has(log::Level::Warning, {"pooled copy of Ember was destroyed"}));
}

TEST_F(Pools, CopiesUnderAParentStayUnderIt) {
    SceneObject& holder = world_.createObject("Effects");
    holder.transform().localPosition = {10, 0, 0};
    ObjectPool pool(world_, world_.resources().prototype("Ember"), 2, &holder);
    SceneObject* copy = pool.take({12, 0, 0});
    EXPECT_EQ(copy->parent(), &holder);
    EXPECT_EQ(copy->transform().position(), glm::vec3(12, 0, 0));  // the world position asked for
}

TEST_F(Pools, AnEmptyPoolGivesNothing) {
    ObjectPool pool = makePool("Ember", 0);
    EXPECT_EQ(pool.take({0, 0, 0}), nullptr);
}

TEST_F(Pools, TakingAndGivingBackAllocateNothing) {
    ObjectPool pool = makePool("Ember", 4);
    // Every copy taken once and started, as in a running level.
    for (int i = 0; i < 4; ++i) {
        pool.take({0, 0, 0});
        frames(1);
    }
    const glm::quat rotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    std::uint64_t allocations = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const std::uint64_t before = bench::allocationCount();
        SceneObject* a = pool.take({1, 0, 0}, rotation);
        SceneObject* b = pool.take({2, 0, 0});
        pool.take({3, 0, 0});
        pool.take({4, 0, 0});
        pool.take({5, 0, 0});  // all four in use: the oldest is reused
        pool.giveBack(*a);
        pool.giveBack(*b);
        allocations += bench::allocationCount() - before;
        frames(1);
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(pool.inUse(), 2u);  // the fifth take reused the first copy, which was then given back
}

}  // namespace
}  // namespace engine::testing
