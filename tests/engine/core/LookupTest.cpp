// The every-frame visitors see exactly what the listing lookups list, and stay safe when the visit creates.
#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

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
    world_.forEachWithTag("Player", [&](SceneObject& object) { visited.push_back(object.name()); });
    EXPECT_EQ(visited, names(world_.findAllWithTag("Player")));
    EXPECT_EQ(visited, (std::vector<std::string>{"Hero", "Sidekick"}));
}

TEST_F(Lookup, RootVisitSeesWhatTheListHoldsAndSkipsObjectsMadeDuringIt) {
    std::vector<std::string> visited;
    world_.forEachRoot([&](SceneObject& object) {
        visited.push_back(object.name());
        if (object.name() == "Hero") world_.createObject("Latecomer");  // may move the world's storage
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"Hero", "Street", "Hidden"}));
    EXPECT_EQ(names(world_.roots()), (std::vector<std::string>{"Hero", "Street", "Hidden", "Latecomer"}));
}

TEST_F(Lookup, ComponentVisitSeesEachOfTheTypeInOrder) {
    SceneObject& hero = *world_.find("/Hero");
    hero.addComponent<Plain>();
    hero.addComponent<Recorder>();
    std::vector<Recorder*> visited;
    hero.forEachComponent<Recorder>([&](Recorder& recorder) {
        visited.push_back(&recorder);
        hero.addComponent<Recorder>();  // not visited
    });
    const std::vector<Recorder*> all = hero.getComponents<Recorder>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(visited, std::vector<Recorder*>(all.begin(), all.begin() + 2));
}

}  // namespace
}  // namespace engine::testing
