// Copies of prototypes and live objects: field values, references redirected into the copy, references out of
// the tree left alone, and when the copy's hooks run.

#include "CoreTestSupport.h"

#include "engine/core/Resources.h"

#include <cmath>

namespace engine::testing {
namespace {

// Refers to an object and a component, inside or outside its own tree.
class Linker : public Component {
public:
    static constexpr std::string_view typeName = "Linker";
    // Each field is registered under the key that sets it in a prototype's JSON, and the copies
    // are expected to carry these fields over.
    static void describe(TypeBuilder<Linker>& type) {
        type.field("child", &Linker::child)
            .field("partner", &Linker::partner)
            .field("outside", &Linker::outside)
            .field("partners", &Linker::partners)
            .field("value", &Linker::value);
    }
    Handle<SceneObject> child;
    // In JSON a component is named by the path of its object: "/Crate/Lid/Hinge" leads to the
    // Recorder on the hinge.
    Handle<Recorder> partner;
    Handle<SceneObject> outside;
    // A list of references, so that redirecting is checked for each element as well as for single
    // handles.
    std::vector<Handle<Recorder>> partners;
    int value = 0;
};

// Notes where its object stands when it awakes.
class PoseProbe : public Component {
public:
    static constexpr std::string_view typeName = "PoseProbe";
    static void describe(TypeBuilder<PoseProbe>&) {}

protected:
    // Reads the world position and rounds it to whole numbers, so that the journal entry can be
    // compared as exact text, such as "awake at 1,2,3".
    void awake() override {
        const glm::vec3 p = transform().position();
        note("awake at " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + "," +
             std::to_string(std::lround(p.z)));
    }
};

// Registers the component types that the prototype files name, then writes those files; the tests
// load the prototypes themselves.
class Copies : public WorldTest {
protected:
    Copies() {
        world_.types().add<Linker>();
        world_.types().add<PoseProbe>();
        content_.write("prototypes/Beacon.json", R"({"name": "Beacon", "components": [{"type": "PoseProbe"}]})");
        content_.write("prototypes/Marker.json", R"({"name": "Marker"})");
        // The paths start at the prototype's own root, while "prototype:Marker" leads out of the
        // tree. Lid and Hinge sit at different depths and hold different counts, 5 and 9, so a
        // reference to the wrong recorder would show.
        content_.write("prototypes/Crate.json", R"({
            "name": "Crate", "tag": "Player", "layer": "UI",
            "components": [{"type": "Linker", "child": "/Crate/Lid", "partner": "/Crate/Lid/Hinge",
                            "outside": "prototype:Marker", "partners": ["/Crate/Lid", "/Crate/Lid/Hinge"],
                            "value": 7}],
            "children": [{"name": "Lid", "position": [0, 2, 0],
                          "components": [{"type": "Recorder", "count": 5, "text": "lid"}],
                          "children": [{"name": "Hinge", "active": false,
                                        "components": [{"type": "Recorder", "count": 9}]}]}]})");
    }
};

TEST_F(Copies, APrototypeCopyPointsIntoItselfAndKeepsReferencesThatLeaveTheTree) {
    const SceneObject& crate = world_.resources().prototype("Crate");
    const SceneObject& marker = world_.resources().prototype("Marker");
    EXPECT_TRUE(journal().empty()) << "a prototype is never live";

    SceneObject& first = world_.instantiate(crate);
    // Two copies are made so that a reference from one into the other, or back into the template,
    // would be noticed.
    SceneObject& second = world_.instantiate(crate);

    for (SceneObject* copy : {&first, &second}) {
        SCOPED_TRACE(copy == &first ? "first copy" : "second copy");
        const Linker& linker = *copy->getComponent<Linker>();
        SceneObject* lid = copy->find("Lid");
        SceneObject* hinge = copy->find("Lid/Hinge");
        ASSERT_NE(lid, nullptr);
        ASSERT_NE(hinge, nullptr);
        // The template's handle points at the template's lid; the copy's must point at the lid
        // found under this very copy.
        EXPECT_EQ(linker.child.get(), lid);
        EXPECT_EQ(linker.partner.get(), hinge->getComponent<Recorder>());
        ASSERT_EQ(linker.partners.size(), 2u);
        EXPECT_EQ(linker.partners[0].get(), lid->getComponent<Recorder>());
        EXPECT_EQ(linker.partners[1].get(), hinge->getComponent<Recorder>());
        // Marker is not part of the crate's tree, so both copies refer to the same prototype
        // object.
        EXPECT_EQ(linker.outside.get(), &marker);
        EXPECT_EQ(linker.value, 7);
        EXPECT_EQ(lid->getComponent<Recorder>()->count, 5);
        EXPECT_EQ(lid->getComponent<Recorder>()->text, "lid");
        EXPECT_EQ(hinge->getComponent<Recorder>()->count, 9);
        EXPECT_EQ(copy->tag(), "Player");
        // The file gives the layer by name; "UI" is layer 5.
        EXPECT_EQ(copy->layer(), 5);
        EXPECT_EQ(lid->transform().localPosition, glm::vec3(0, 2, 0));
        // The inactive state is copied for each object, so the hinge stays off although its
        // parents are active.
        EXPECT_FALSE(hinge->activeSelf());
        EXPECT_TRUE(copy->isLive());
    }
    const auto& templateLinker = *crate.getComponent<Linker>();
    EXPECT_EQ(templateLinker.child.get(), crate.find("Lid")) << "the template is left as it was";
    EXPECT_FALSE(crate.isLive());
}

TEST_F(Copies, ACopyOfALiveObjectKeepsItsReferencesToObjectsOutsideTheTree) {
    SceneObject& target = world_.createObject("Target");
    SceneObject& holder = world_.createObject("Holder");
    Recorder& part = spawn("Part", &holder);
    Linker& linker = *holder.addComponent<Linker>();
    // Child and partner lead to a part inside the holder's tree, outside to an object beyond it,
    // so one copy shows both treatments.
    linker.child = &part.object();
    linker.partner = &part;
    linker.outside = &target;
    linker.value = 3;

    SceneObject& copy = world_.instantiate(holder);
    // Changed after the copy was made: a value shared with the original would read 4 below instead
    // of 3.
    linker.value = 4;

    const Linker& copied = *copy.getComponent<Linker>();
    ASSERT_NE(copy.find("Part"), nullptr);
    EXPECT_EQ(copied.child.get(), copy.find("Part"));
    EXPECT_EQ(copied.partner.get(), copy.find("Part")->getComponent<Recorder>());
    EXPECT_EQ(copied.outside.get(), &target);
    EXPECT_EQ(copied.value, 3) << "a copy owns its own values";
    EXPECT_EQ(copy.parent(), nullptr);
}

TEST_F(Copies, ACopyTakesTheSettingsButStartsItsRunTimeStateAfresh) {
    SceneObject& seen = world_.createObject("Seen");
    SceneObject& holder = world_.createObject("Holder");
    // The list's type is spelled out because the two calls return different pointer types, which a
    // plain braced list could not unite. Both components get the same values.
    for (Gauge* gauge : std::initializer_list<Gauge*>{holder.addComponent<Gauge>(), holder.addComponent<Dial>()}) {
        gauge->range = 4;
        gauge->reading = 7;
        // Points out of the tree, so it would survive in the copy if it were treated as an
        // ordinary reference field.
        gauge->lastSeen = &seen;
        gauge->calibration = {2.0f, 3.0f};
    }

    SceneObject& copy = world_.instantiate(holder);

    // The Gauge was added first, so it is at index 0 even if the list holds the Dial as well.
    const Gauge& gauge = *copy.getComponents<Gauge>()[0];
    const Dial& dial = *copy.getComponent<Dial>();
    for (const Gauge* copied : {&gauge, static_cast<const Gauge*>(&dial)}) {
        SCOPED_TRACE(copied == &gauge ? "Gauge" : "Dial, which inherits the fields");
        EXPECT_EQ(copied->range, 4);
        // 7 was set on the original; -1 is what a fresh gauge starts with.
        EXPECT_EQ(copied->reading, -1) << "run-time state is not copied";
        EXPECT_EQ(copied->lastSeen.get(), nullptr);
        EXPECT_EQ(copied->calibration.offset, 2.0f);
        EXPECT_EQ(copied->calibration.drift, 3.0f) << "a record is a value and is copied whole";
    }
}

TEST_F(Copies, ACopyAwakesAndIsEnabledDuringInstantiateAndStartsBeforeItsFirstUpdate) {
    const SceneObject& crate = world_.resources().prototype("Crate");
    // One frame holds too little game time for a physics step, but two together hold enough.
    // Running one here makes Lid.fixedUpdate appear in the frame checked below.
    world_.frame(Frame60);
    journal().clear();

    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    world_.instantiate(crate, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Lid.awake", "Lid.enable"}))
        << "the inactive hinge does not awake";

    journal().clear();
    world_.frame(Frame60);
    // Start comes before the first physics step too, not just before the first update.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Lid.start", "Lid.fixedUpdate", "Lid.update", "Lid.lateUpdate"}));
}

TEST_F(Copies, ACopyMadeDuringAnUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
    const SceneObject& crate = world_.resources().prototype("Crate");
    Recorder& spawner = spawn("Spawner");
    // The action removes itself after one run, so the second frame makes no further copy.
    spawner.actions["update"] = [&] {
        world_.instantiate(crate);
        spawner.actions.erase("update");
    };
    world_.frame(Frame60);
    // Awake runs within the instantiate call and is therefore noted in the same frame, while start
    // and update wait for the next one.
    EXPECT_EQ(timesNoted("Lid.awake"), 1);
    EXPECT_EQ(timesNoted("Lid.start"), 0);
    EXPECT_EQ(timesNoted("Lid.update"), 0);

    journal().clear();
    world_.frame(Frame60);
    // Index 0 means that the copy starts before any other hook of the frame is noted, the
    // spawner's included.
    EXPECT_EQ(firstIndexOf("Lid.start"), 0);
    EXPECT_GT(firstIndexOf("Lid.update"), 0);
}

TEST_F(Copies, ACopyPlacedAtAPoseAwakesAlreadyStandingThere) {
    const SceneObject& beacon = world_.resources().prototype("Beacon");
    SceneObject& shelf = world_.createObject("Shelf");
    shelf.transform().localPosition = glm::vec3(10, 0, 0);

    // The pose is given in world space even though a parent is passed; the shelf's offset makes
    // the difference visible.
    SceneObject& copy = world_.instantiate(beacon, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &shelf);

    EXPECT_EQ(journal(), std::vector<std::string>{"awake at 1,2,3"});
    EXPECT_EQ(copy.parent(), &shelf);
    // The shelf stands at x = 10, so world x = 1 becomes local 1 - 10 = -9; y and z are unchanged.
    EXPECT_EQ(copy.transform().localPosition, glm::vec3(-9, 2, 3));
}

}  // namespace
}  // namespace engine::testing
