// The systems of a world: the world keeps those it makes, finds each by its type, calls them in the order added,
// and at its end destroys its objects first and then its systems, newest first.

#include "CoreTestSupport.h"

#include <optional>
#include <stdexcept>

namespace engine::testing {
namespace {

// Notes its frame points and its end as "<name>.<what>".
class NotingSystem : public WorldSystem {
public:
    explicit NotingSystem(std::string name) : name_(std::move(name)) {}
    // The note is written while name_ still exists, since members are destroyed only after the
    // destructor body has run. The tests read the order and number of destructions from these
    // notes.
    ~NotingSystem() override { note(name_ + ".end"); }
    void dispatchInput(World&) override {
        note(name_ + ".input");
        // Calling an empty std::function throws, and most tests set no action, so it is checked
        // first.
        if (onInput) onInput();
    }
    void animate(World&) override { note(name_ + ".animate"); }

    std::function<void()> onInput;

private:
    std::string name_;
};

// Two types, since a world has one system of each type.
class Physics final : public NotingSystem {
public:
    // This constructor takes the world and that of Sound does not. addSystem() has to serve both:
    // it passes the world itself first where the constructor wants it, and otherwise only the
    // caller's arguments.
    explicit Physics(World& world) : NotingSystem("physics"), world_(world) {}
    World& world_;
};
class Sound final : public NotingSystem {
public:
    Sound(std::string device, int voices) : NotingSystem("sound " + device + " " + std::to_string(voices)) {}
};
class Drawing final : public NotingSystem {
public:
    Drawing() : NotingSystem("drawing") {}
};

class WorldSystems : public WorldTest {};

TEST_F(WorldSystems, AddedSystemsAreMadeWithTheirArgumentsFoundByTypeAndCalledInTheOrderAdded) {
    Physics& physics = world_.addSystem<Physics>();
    Sound& sound = world_.addSystem<Sound>("null", 8);
    EXPECT_EQ(&physics.world_, &world_) << "a system that takes its world first is given it";
    EXPECT_EQ(world_.findSystem<Physics>(), &physics);
    EXPECT_EQ(&world_.system<Sound>(), &sound);
    EXPECT_EQ(world_.findSystem<Drawing>(), nullptr);

    world_.frame(Frame60);

    // The order is by frame point first and by system second: both systems get their input before
    // either animates.
    EXPECT_EQ(journal(), (std::vector<std::string>{"physics.input", "sound null 8.input", "physics.animate",
                                                   "sound null 8.animate"}));
}

// system() is for callers that cannot do without the system and throws, while findSystem() returns
// null for those that can.
TEST_F(WorldSystems, AMissingSystemAskedForByNameIsAnErrorThatNamesIt) {
    try {
        world_.system<Drawing>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("engine::testing::(anonymous namespace)::Drawing"), std::string::npos)
            << e.what();
    }
}

TEST_F(WorldSystems, AWorldHasOneSystemOfEachType) {
    world_.addSystem<Drawing>();
    EXPECT_THROW(world_.addSystem<Drawing>(), std::logic_error);
    Drawing byHand;
    EXPECT_THROW(world_.attachSystem(byHand), std::logic_error);
    // The second addSystem() had made its object before it was refused, and that object's end is
    // the one counted. byHand is still in scope here and the first system is still in the world,
    // so neither has added a note.
    EXPECT_EQ(timesNoted("drawing.end"), 1) << "the refused one went at once; the world's own stays";
    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("drawing.input"), 1);
}

TEST_F(WorldSystems, TheWorldsEndTakesItsObjectsFirstThenItsSystemsNewestFirst) {
    // The optional lets the test end the world at a chosen line and read the journal afterwards.
    std::optional<World> world(std::in_place);
    world->types().add<Recorder>();
    world->addSystem<Physics>();
    world->addSystem<Drawing>();
    Recorder& hero = *world->createObject("Hero").addComponent<Recorder>();
    // The action runs while reset() is destroying the world, when the optional may already count
    // as empty. It therefore uses a direct reference to the world and does not go through the
    // optional.
    World& ending = *world;
    hero.actions["destroy"] = [&ending] {
        note(ending.findSystem<Physics>() && ending.findSystem<Drawing>() ? "both systems reachable" : "gone");
    };
    // Waking the hero has already written notes, and only those of the world's end are wanted.
    journal().clear();

    world.reset();

    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.disable", "Hero.destroy", "both systems reachable",
                                                   "drawing.end", "physics.end"}));
}

TEST_F(WorldSystems, AnAttachedSystemIsCalledUntilDetachedAndNeverDestroyedByTheWorld) {
    // It is declared outside the block so that it outlives the world, as an attached system must:
    // the world only refers to it.
    Drawing renderer;
    {
        World world;
        world.attachSystem(renderer);
        EXPECT_EQ(world.findSystem<Drawing>(), &renderer);
        EXPECT_THROW(world.attachSystem(renderer), std::logic_error) << "once is enough";
        world.frame(Frame60);
        world.detachSystem(renderer);
        EXPECT_EQ(world.findSystem<Drawing>(), nullptr);
        world.frame(Frame60);
        world.attachSystem(renderer);  // the renderer outlives the world it draws
    }
    // Only the first of the two frames left notes, as the second ran while detached. There is no
    // drawing.end either, although the world ended with the renderer attached.
    EXPECT_EQ(journal(), (std::vector<std::string>{"drawing.input", "drawing.animate"}));
}

TEST_F(WorldSystems, ASystemTheWorldKeepsCannotBeDetached) {
    Physics& physics = world_.addSystem<Physics>();
    // Detaching is for systems owned elsewhere. One made by addSystem() belongs to the world, so
    // the call is refused and the system stays findable.
    EXPECT_THROW(world_.detachSystem(physics), std::logic_error);
    EXPECT_EQ(world_.findSystem<Physics>(), &physics);
}

TEST_F(WorldSystems, ASystemAddedDuringAFramePointJoinsFromTheNextPoint) {
    Physics& physics = world_.addSystem<Physics>();
    physics.onInput = [&] {
        physics.onInput = nullptr;
        world_.addSystem<Drawing>();
    };
    world_.frame(Frame60);
    // Drawing joins while input is being handed out and gets no input in that frame, but it is in
    // time for animate in the same frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"physics.input", "physics.animate", "drawing.animate"}));
}

TEST_F(WorldSystems, ASystemDetachedDuringAFramePointIsNotCalledAfterwards) {
    Drawing drawing;
    Physics& physics = world_.addSystem<Physics>();
    world_.attachSystem(drawing);
    // Drawing comes after Physics, so it is taken out before its own turn at this point. It must
    // be skipped there and at the later points of the frame too.
    physics.onInput = [&] { world_.detachSystem(drawing); };
    world_.frame(Frame60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"physics.input", "physics.animate"}));
    EXPECT_EQ(world_.findSystem<Drawing>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
