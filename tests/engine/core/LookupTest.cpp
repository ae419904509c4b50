// The every-frame visitors see exactly what the listing lookups list, and stay safe when the visit creates.
#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

// Fixture with one object for each case a lookup must tell apart: a tagged root, a tagged child
// under an untagged root, a tagged inactive root and a tagged destroyed one. The tests rely on the
// creation order Hero, Street, Sidekick, Hidden, because the expected lists follow it.
class Lookup : public WorldTest {
protected:
    Lookup() {
        spawn("Hero").object().setTag("Player");
        SceneObject& street = world_.createObject("Street");
        spawn("Sidekick", &street).object().setTag("Player");
        spawn("Hidden").object().setTag("Player");
        world_.find("/Hidden")->setActive(false);
        spawn("Gone").object().setTag("Player");
        world_.destroy(*world_.find("/Gone"));
        // Destruction takes effect at the frame's end, so without this frame Gone would still be
        // live and the lookups would still list it.
        frames(1);
    }

    static std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> result;
        for (const SceneObject* object : objects) result.push_back(object->name());
        return result;
    }
};

TEST_F(Lookup, TaggedVisitSeesWhatTheListHolds) {
    std::vector<std::string> visited;
    // Names are gathered in visit order, so the comparison below checks the order as well as the
    // membership.
    world_.forEachWithTag("Player", [&](SceneObject& object) { visited.push_back(object.name()); });
    EXPECT_EQ(visited, names(world_.findAllWithTag("Player")));
    // The literal list is needed too: two empty results would also equal each other. Hidden is
    // left out for being inactive, although it has the tag.
    EXPECT_EQ(visited, (std::vector<std::string>{"Hero", "Sidekick"}));
}

TEST_F(Lookup, TagLookupsFollowRetagsDestructionAndCreationOrder) {
    SceneObject& hero = *world_.find("/Hero");
    SceneObject& latecomer = world_.createObject("Latecomer");
    latecomer.setTag("Player");
    EXPECT_EQ(names(world_.findAllWithTag("Player")), (std::vector<std::string>{"Hero", "Sidekick", "Latecomer"}));

    hero.setTag("Enemy");
    // The single lookup gives the first match in creation order, so with Hero retagged it moves on
    // to Sidekick.
    EXPECT_EQ(world_.findWithTag("Player")->name(), "Sidekick");
    EXPECT_EQ(world_.findWithTag("Enemy"), &hero);
    hero.setTag("Player");  // back among the older objects, not after the latecomer
    EXPECT_EQ(names(world_.findAllWithTag("Player")), (std::vector<std::string>{"Hero", "Sidekick", "Latecomer"}));

    // A path lookup still reaches an inactive object. Once active again, Hidden returns to its
    // place by creation, between Sidekick and Latecomer, not to the end.
    world_.find("/Hidden")->setActive(true);
    EXPECT_EQ(names(world_.findAllWithTag("Player")),
              (std::vector<std::string>{"Hero", "Sidekick", "Hidden", "Latecomer"}));

    world_.destroy(hero);
    frames(1);
    EXPECT_EQ(names(world_.findAllWithTag("Player")), (std::vector<std::string>{"Sidekick", "Hidden", "Latecomer"}));
    // Hero was Enemy for a while, so this would catch an entry left behind under a former tag. A
    // tag that no object ever had gives null as well.
    EXPECT_EQ(world_.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world_.findWithTag("Nobody"), nullptr);
}

// A copy is filed under its original's tag; an object that tags itself while it awakes, as a training dummy
// joining the enemies does, is found by the new tag.
TEST_F(Lookup, CopiesAndObjectsTaggedOnAwakeAreFound) {
    SceneObject& original = world_.createObject("Original");
    original.setTag("Player");
    SceneObject& copy = world_.instantiate(original);
    // The copy keeps its original's name, so the names cannot tell the two apart; the next check
    // compares addresses to show that the copy comes last.
    EXPECT_EQ(names(world_.findAllWithTag("Player")), (std::vector<std::string>{"Hero", "Sidekick", "Original", "Original"}));
    EXPECT_EQ(world_.findAllWithTag("Player").back(), &copy);

    SceneObject& dummy = world_.createObject("Dummy");
    // Adding the recorder while the object is inactive puts off its awake until setActive(true),
    // which leaves time to install the action.
    dummy.setActive(false);
    Recorder& recorder = *dummy.addComponent<Recorder>();
    recorder.actions["awake"] = [&dummy] { dummy.setTag("Respawn"); };
    dummy.setActive(true);
    EXPECT_EQ(world_.findWithTag("Respawn"), &dummy);
}

TEST_F(Lookup, FindByPathMatchesWholePathsOnly) {
    // It is now the newest root, so roots().back() below stands for it and "/Sidekick" must lead
    // here, not to the street's child.
    world_.createObject("Sidekick");  // a root of the same name as the street's
    SceneObject& street = *world_.find("/Street");
    SceneObject& sidekick = *street.find("Sidekick");
    struct Case {
        const char* path;
        SceneObject* found;
    };
    // The rejected paths each break one rule: no leading slash, a trailing slash, a shortened
    // name, a doubled slash, and a parent and child in the wrong order.
    for (const Case& c : {Case{"/Street/Sidekick", &sidekick}, Case{"/Sidekick", world_.roots().back()},
                          Case{"Street/Sidekick", nullptr}, Case{"/Street/Sidekick/", nullptr},
                          Case{"/Stree/Sidekick", nullptr}, Case{"//Street/Sidekick", nullptr},
                          Case{"/Sidekick/Street", nullptr}})
        EXPECT_EQ(world_.find(c.path), c.found) << c.path;
}

TEST_F(Lookup, RootVisitSeesWhatTheListHoldsAndSkipsObjectsMadeDuringIt) {
    std::vector<std::string> visited;
    world_.forEachRoot([&](SceneObject& object) {
        visited.push_back(object.name());
        // The object is made on the very first visit, so a visit that kept checking for the
        // current end of the list would reach it.
        if (object.name() == "Hero") world_.createObject("Latecomer");  // may move the world's storage
    });
    // Hidden is inactive and still listed: unlike the tag lookups, the root lookups do not filter
    // by activity. Sidekick is missing because it is a child.
    EXPECT_EQ(visited, (std::vector<std::string>{"Hero", "Street", "Hidden"}));
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Hero", "Street", "Hidden", "Latecomer"}));
}

// The roots are kept as a list of their own: moves in and out of the roots keep it in creation order, and
// lookups by path follow them.
TEST_F(Lookup, RootsFollowMovesAndDestructionInCreationOrder) {
    // References are taken before the moves, since the paths to these objects change during the
    // test.
    SceneObject& street = *world_.find("/Street");
    SceneObject& hero = *world_.find("/Hero");
    SceneObject& sidekick = *street.find("Sidekick");
    hero.setParent(&street);
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Street", "Hidden"}));
    EXPECT_EQ(world_.find("/Hero"), nullptr);
    EXPECT_EQ(world_.find("/Street/Hero"), &hero);

    sidekick.setParent(nullptr);  // made after the hero, before the hidden one
    hero.setParent(nullptr);
    // Hero was moved back last and still comes first, so the place depends on creation and not on
    // when an object became a root.
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Hero", "Street", "Sidekick", "Hidden"}));
    EXPECT_EQ(world_.find("/Sidekick"), &sidekick);

    // Both children have been moved out by now, so they must outlast their former parent.
    world_.destroy(street);
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Hero", "Street", "Sidekick", "Hidden"}))
        << "an object marked for destruction is live until the frame's end";
    frames(1);
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Hero", "Sidekick", "Hidden"}));
    EXPECT_EQ(world_.find("/Street"), nullptr);
    // Unlike destroy, this empties the world at once; no frame is run before the checks.
    world_.destroySceneObjects();
    EXPECT_TRUE(world_.roots().empty());
    EXPECT_EQ(world_.find("/Hero"), nullptr);
}

TEST_F(Lookup, ComponentVisitSeesEachOfTheTypeInOrder) {
    SceneObject& hero = *world_.find("/Hero");
    // A component of another type, which the visit has to pass over.
    hero.addComponent<Plain>();
    // The second recorder: spawn already gave Hero its first.
    hero.addComponent<Recorder>();
    std::vector<Recorder*> visited;
    hero.forEachComponent<Recorder>([&](Recorder& recorder) {
        visited.push_back(&recorder);
        hero.addComponent<Recorder>();  // not visited
    });
    const std::vector<Recorder*> all = hero.getComponents<Recorder>();
    ASSERT_EQ(all.size(), 4u);
    // Four in all: one from spawn, one added before the visit and one added by each of the two
    // visits. The visit must cover the first two, in the order they were added.
    EXPECT_EQ(visited, std::vector<Recorder*>(all.begin(), all.begin() + 2));
}

}  // namespace
}  // namespace engine::testing
