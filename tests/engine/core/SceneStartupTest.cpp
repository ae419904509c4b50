// The two-phase start-up of a scene: every object awakes and is enabled in file order, then every component
// starts, so a start may use what any awake prepared, whatever the order of the file.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

// Sets its instance and its data in awake.
class Registry : public Component {
public:
    static constexpr std::string_view typeName = "Registry";
    static void describe(TypeBuilder<Registry>& type) { type.field("entries", &Registry::entries); }
    static inline Handle<Registry> instance;
    int entries = 0;
    int prepared = 0;

protected:
    void awake() override {
        instance = this;
        prepared = entries * 2;
        note(object().name() + ".awake");
    }
    void start() override { note(object().name() + ".start"); }
};

// Uses the registry through its instance in start.
class Client : public Component {
public:
    static constexpr std::string_view typeName = "Client";
    static void describe(TypeBuilder<Client>&) {}

protected:
    void awake() override { note(object().name() + ".awake"); }
    void start() override {
        note(object().name() + (Registry::instance ? ".start saw " + std::to_string(Registry::instance->prepared)
                                                   : ".start saw no registry"));
    }
};

class SceneStartup : public WorldTest {
protected:
    SceneStartup() {
        world_.types().add<Registry>();
        world_.types().add<Client>();
        Registry::instance.reset();
        addScene("Game", {{{"name", "A"}, {"components", {{{"type", "Client"}}}}},
                          {{"name", "B"}, {"components", {{{"type", "Registry"}, {"entries", 21}}}}},
                          {{"name", "C"}, {"components", {{{"type", "Recorder"}}}}}});
    }
};

TEST_F(SceneStartup, AStartReadsWhatALaterObjectsAwakePrepared) {
    loadNow("Game");

    EXPECT_EQ(journal(), (std::vector<std::string>{"A.awake", "B.awake", "C.awake", "C.enable", "A.start saw 42",
                                                   "B.start", "C.start"}));
}

TEST_F(SceneStartup, ALoadRequestedInAFrameStartsEverythingBeforeThatFramesFirstUpdate) {
    world_.scenes().loadScene("Game");
    world_.frame(Frame60);

    EXPECT_EQ(timesNoted("A.start saw 42"), 1);
    EXPECT_EQ(firstIndexOf("C.start") + 1, firstIndexOf("C.update"));
    EXPECT_EQ(world_.scenes().activeScene(), "Game");
}

TEST_F(SceneStartup, AnInactiveObjectOfTheSceneNeitherAwakesNorStartsUntilActivated) {
    addScene("Quiet", {{{"name", "Sleeper"}, {"active", false}, {"components", {{{"type", "Recorder"}}}}}});
    loadNow("Quiet");
    frames(2);
    EXPECT_TRUE(journal().empty());

    world_.find("Sleeper")->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Sleeper.awake", "Sleeper.enable"}));
    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("Sleeper.start"), 1);
}

}  // namespace
}  // namespace engine::testing
