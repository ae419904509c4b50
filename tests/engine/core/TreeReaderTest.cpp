// Content validation: every kind of broken object tree is a ContentError that names the file, the object path
// and the field, and nothing of the broken tree is kept.

#include "CoreTestSupport.h"

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/TreeReader.h"

namespace engine::testing {
namespace {

// Refers to another object, and to a component of another object.
class Pointer : public Component {
public:
    static constexpr std::string_view typeName = "Pointer";
    static void describe(TypeBuilder<Pointer>& type) {
        type.field("target", &Pointer::target).field("recorder", &Pointer::recorder);
    }
    Handle<SceneObject> target;
    Handle<Recorder> recorder;
};

// Looks at some layers.
class Sensor : public Component {
public:
    static constexpr std::string_view typeName = "Sensor";
    static void describe(TypeBuilder<Sensor>& type) { type.field("mask", &Sensor::mask); }
    LayerMask mask;
};

// Each row breaks a single thing in an otherwise valid tree, so the error can only come from that
// thing. The row states what the error must report: the path of the object being read, the field
// in the form the reader gives it, and a piece of the text shown to the user.
struct BrokenTree {
    const char* name;
    // As a fragment this is spliced in after the name of Hand, so it must be one or more JSON
    // members without the surrounding braces. Despite its name it may hold other keys of the
    // object too, such as "tag", "position" or "children".
    std::string handComponents;  // the "components" of /Hero/Hand, or a whole file when `wholeFile`
    std::string objectPath;
    std::string field;
    std::string message;  // a fragment of the message
    bool wholeFile = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenTree& c, std::ostream* out) { *out << c.name; }

// The table test and the single tests share this fixture for its registered types. GetParam() has
// a value only inside a TEST_P, so the TEST_F tests must not call it.
class ContentErrors : public WorldTest, public ::testing::WithParamInterface<BrokenTree> {
protected:
    // The types have to be known before any file is read. A row about a Gauge field would
    // otherwise stop earlier, at the unknown type, and report components[0] instead of the field.
    ContentErrors() {
        world_.types().add<Pointer>();
        world_.types().add<Sensor>();
        world_.types().add<Gauge>();
        world_.types().add<Dial>();
        // Meter is well formed by itself. It is there for the row that places it under Hand and
        // then sets its read-only reading, where the expected path /Hero/Hand/Meter takes its last
        // name from this file, because the row gives the instance none.
        content_.write("prototypes/Meter.json", R"({"name": "Meter", "components": [{"type": "Gauge"}]})");
    }
};

TEST_P(ContentErrors, NameTheFileTheObjectAndTheField) {
    const BrokenTree& c = GetParam();
    // Foot is present and has no components, so that a reference to it finds the object but not
    // the Recorder asked for. That is a different error from a path that leads nowhere, such as
    // /Hero/Knee.
    const std::string text = c.wholeFile ? c.handComponents
                                         : R"({"name": "Hero", "children": [
                                                {"name": "Hand", )" + c.handComponents + R"(},
                                                {"name": "Foot"}]})";
    const std::string file = content_.write("prototypes/Hero.json", text);

    // Just ContentError is caught. An exception of another type, such as one escaping from the
    // JSON library, leaves the test body and fails the test, so the reader has to turn its inner
    // errors into this one type.
    try {
        world_.resources().prototype("Hero");
        FAIL() << "read without an error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.objectPath(), c.objectPath);
        EXPECT_EQ(e.field(), c.field);
        const std::string what = e.what();
        // The accessors above serve code and what() serves people, so the same facts are checked
        // in both. An error with the right fields but a text that leaves one out still fails.
        for (const std::string& part : {file, c.objectPath, c.field, c.message})
            EXPECT_NE(what.find(part), std::string::npos) << "\"" << part << "\" missing from: " << what;
    }
    // Some rows have a valid Recorder in front of the broken part, as the one with Sword at index
    // 1. The Recorder was read before the error was met, yet it may not have had a callback.
    // Asking a second time must throw again, because a half-read tree stored by the first call
    // would now be returned.
    EXPECT_TRUE(journal().empty());
    EXPECT_THROW(world_.resources().prototype("Hero"), ContentError) << "a broken prototype is not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Breakages, ContentErrors,
    ::testing::Values(
        BrokenTree{"UnknownComponentType", R"("components": [{"type": "Recorder"}, {"type": "Sword"}])", "/Hero/Hand",
                   "components[1]", "unknown component type \"Sword\""},
        BrokenTree{"UnknownField", R"("components": [{"type": "Recorder", "cuont": 3}])", "/Hero/Hand",
                   "Recorder.cuont", "no field"},
        BrokenTree{"WrongFieldType", R"("components": [{"type": "Recorder", "count": "three"}])", "/Hero/Hand",
                   "Recorder.count", "expected a whole number"},
        BrokenTree{"FractionForAWholeNumber", R"("components": [{"type": "Recorder", "count": 2.5}])", "/Hero/Hand",
                   "Recorder.count", "whole number"},
        BrokenTree{"ReferenceThatDoesNotResolve", R"("components": [{"type": "Pointer", "target": "/Hero/Knee"}])",
                   "/Hero/Hand", "Pointer.target", "/Hero/Knee"},
        BrokenTree{"ReferenceToAnObjectWithoutTheComponent",
                   R"("components": [{"type": "Pointer", "recorder": "/Hero/Foot"}])", "/Hero/Hand", "Pointer.recorder",
                   "/Hero/Foot has no Recorder"},
        BrokenTree{"ReferenceThatIsNotAPath", R"("components": [{"type": "Pointer", "target": 12}])", "/Hero/Hand",
                   "Pointer.target", "object path"},
        BrokenTree{"UnknownTag", R"("tag": "Enemmy")", "/Hero/Hand", "tag", "unknown tag \"Enemmy\""},
        BrokenTree{"UnknownLayer", R"("layer": "Flying")", "/Hero/Hand", "layer", "unknown layer"},
        BrokenTree{"UnknownLayerInAMask", R"("components": [{"type": "Sensor", "mask": ["UI", "Wtaer"]}])",
                   "/Hero/Hand", "Sensor.mask", "no layer is named \"Wtaer\""},
        BrokenTree{"MaskThatIsNotAList", R"("components": [{"type": "Sensor", "mask": "UI"}])", "/Hero/Hand",
                   "Sensor.mask", "expected a list of layer names"},
        BrokenTree{"UnknownObjectKey", R"("colour": "red")", "/Hero/Hand", "colour", "unknown key"},
        BrokenTree{"ShortPosition", R"("position": [1, 2])", "/Hero/Hand", "position", "array of 3 numbers"},
        BrokenTree{"HugePosition", R"("position": [1, 1e30, 2])", "/Hero/Hand", "position", "out of range"},
        BrokenTree{"HugeAngle", R"("rotation": [0, -1e30, 0])", "/Hero/Hand", "rotation", "out of range"},
        BrokenTree{"ScaleBeyondAFloat", R"("scale": [1e300, 1, 1])", "/Hero/Hand", "scale", "out of range"},
        BrokenTree{"OutsideTheDeclaredRange", R"("components": [{"type": "Gauge", "range": 500}])", "/Hero/Hand",
                   "Gauge.range", "expected a value from 0 to 100, found 500"},
        BrokenTree{"OutsideTheDeclaredRangeOfARecord", R"("components": [{"type": "Gauge", "calibration": {"offset": -2}}])",
                   "/Hero/Hand", "Gauge.calibration", ".offset: expected a value from -1.5 to 1.5, found -2"},
        BrokenTree{"InheritedRange", R"("components": [{"type": "Dial", "range": -1}])", "/Hero/Hand", "Dial.range",
                   "from 0 to 100"},
        BrokenTree{"HugeFloatField", R"("components": [{"type": "Gauge", "calibration": {"offset": 1e30}}])",
                   "/Hero/Hand", "Gauge.calibration", "out of range"},
        BrokenTree{"MissingPrototype", R"("children": [{"prototype": "Ghost"}])", "/Hero/Hand/?", "prototype",
                   "Ghost.json"},
        BrokenTree{"RunTimeState", R"("components": [{"type": "Gauge", "range": 5, "reading": 3}])", "/Hero/Hand",
                   "Gauge.reading", "is read-only"},
        BrokenTree{"RunTimeStateThatIsInherited", R"("components": [{"type": "Dial", "lastSeen": null}])",
                   "/Hero/Hand", "Dial.lastSeen", "is read-only"},
        BrokenTree{"RunTimeStateOfARecord", R"("components": [{"type": "Gauge", "calibration": {"drift": 1}}])",
                   "/Hero/Hand", "Gauge.calibration", ".drift: is read-only"},
        BrokenTree{"RunTimeStateSetOnAPrototypeInstance",
                   R"("children": [{"prototype": "Meter", "components": [{"type": "Gauge", "reading": 3}]}])",
                   "/Hero/Hand/Meter", "Gauge.reading", "is read-only"},
        BrokenTree{"SyntaxError", "{\"name\": \"Hero\",\n \"children\": [\n  {\"name\": \"Hand\",, }]}", "", "",
                   "not valid JSON at line 3", true},
        BrokenTree{"GeneratedByThatIsNoName", R"({"generatedBy": 3, "name": "Hero"})", "", "generatedBy",
                   "naming the tool", true},
        BrokenTree{"GeneratedByBelowTheRoot", R"("generatedBy": "tools/make_hero.py")", "/Hero/Hand", "generatedBy",
                   "unknown key"},
        BrokenTree{"NumberBeyondADouble", R"({"name": "Hero", "position": [1e400, 0, 0]})", "", "", "out of range",
                   true}),
    CaseName{});

TEST_F(ContentErrors, ALayerMaskIsReadFromLayerNamesAndCopiedWhole) {
    content_.write("prototypes/Eye.json", R"({"name": "Eye", "components": [{"type": "Sensor", "mask": ["UI", "Water"]}]})");
    const SceneObject& prototype = world_.resources().prototype("Eye");
    // Comparing whole masks also catches a layer too many, which testing the two layers one by one
    // would let through.
    const LayerMask expected = LayerMask::of(5) | LayerMask::of(4);
    EXPECT_EQ(prototype.getComponent<Sensor>()->mask, expected);
    // The copy is checked apart from the prototype because it takes another path: the mask is
    // carried over from the object already read, not parsed from names again.
    const SceneObject& copy = world_.instantiate(prototype);
    EXPECT_EQ(copy.getComponent<Sensor>()->mask, expected);
}

// The key is accepted at the root of a file only. The table above has the same key inside Hand,
// where it is refused as unknown.
TEST_F(ContentErrors, AGeneratedPrototypeNamesItsToolAndReadsAsIfItDidNot) {
    content_.write("prototypes/Eye.json",
                   R"({"generatedBy": "tools/make_eyes.py", "name": "Eye", "components": [{"type": "Recorder"}]})");
    const SceneObject& prototype = world_.resources().prototype("Eye");
    EXPECT_EQ(prototype.name(), "Eye");
    EXPECT_NE(prototype.getComponent<Recorder>(), nullptr);
}

// The two lookups differ in how they fail: prototype() throws and findPrototype() returns null.
// Callers of the second must check the result before using it.
TEST_F(ContentErrors, AMissingFileIsAContentErrorToo) {
    EXPECT_THROW(world_.resources().prototype("Ghost"), ContentError);
    EXPECT_EQ(world_.resources().findPrototype("Ghost"), nullptr);
}

TEST_F(ContentErrors, FindingABrokenPrototypeLogsTheErrorAndGivesNothing) {
    content_.write("prototypes/Hero.json", R"({"name": "Hero", "tag": "Enemmy"})");
    // The capture has to exist before the lookup, since the log is the one place where
    // findPrototype() tells why it returned null.
    LogCapture log;

    EXPECT_EQ(world_.resources().findPrototype("Hero"), nullptr);
    EXPECT_TRUE(log.has(log::Level::Error, {"Hero.json", "/Hero", "tag"})) << log.dump();
}

TEST_F(ContentErrors, ASceneFileNamesItsOwnErrorsAndLoadsNothing) {
    // In these nested braces a list of pairs that each start with a string becomes a JSON object,
    // and any other list an array. The extra braces around each component therefore make
    // "components" an array of one object. Dropping a pair would change the shape of the file and
    // so the error.
    addScene("Arena", {{{"name", "Hero"}, {"components", {{{"type", "Recorder"}}}}},
                       {{"name", "Bad"}, {"components", {{{"type", "Recorder"}, {"count", true}}}}}});

    LogCapture log;
    // A scene load hands its error back as text instead of throwing, and logs it as well, so both
    // are checked.
    const std::string error = world_.scenes().loadNow("Arena");

    EXPECT_TRUE(log.has(log::Level::Error, {"Arena", "/Bad"})) << log.dump();
    for (const std::string part : {"Arena.json", "/Bad", "Recorder.count"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " missing from: " << error;
    // Hero comes before Bad and is valid, so a count of 0 shows that the whole scene is read
    // before any of its objects joins the world. The empty journal shows that its Recorder was
    // never woken.
    EXPECT_EQ(world_.objectCount(), 0u);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ContentErrors, ASceneThatSetsRunTimeStateIsRefusedAndTheSettingsAroundItAreRead) {
    // Good sets two ordinary fields of the same type in which Bad sets a state field, so the
    // refusal has to depend on the field and not on the type.
    addScene("Dials", {{{"name", "Good"}, {"components", {{{"type", "Dial"}, {"range", 4}, {"turns", 2}}}}},
                       {{"name", "Bad"}, {"components", {{{"type", "Dial"}, {"reading", 9}}}}}});
    LogCapture log;
    const std::string error = world_.scenes().loadNow("Dials");
    for (const std::string part : {"Dials.json", "/Bad", "Dial.reading", "is read-only"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " missing from: " << error;
    EXPECT_EQ(world_.objectCount(), 0u);

    // The same scene name is used again with the bad object left out. This also shows that the
    // failed load left nothing behind that would get in the way of a later one.
    addScene("Dials", {{{"name", "Good"}, {"components", {{{"type", "Dial"}, {"range", 4}, {"turns", 2}}}}}});
    loadNow("Dials");
    const Dial& dial = *world_.find("/Good")->getComponent<Dial>();
    EXPECT_EQ(dial.range, 4);
    EXPECT_EQ(dial.turns, 2);
    EXPECT_EQ(dial.reading, -1) << "state keeps its built-in value";
}

TEST_F(ContentErrors, AGeneratedSceneNamesItsToolAndAnyOtherKeyIsStillAnError) {
    content_.write("scenes/Made.json",
                   R"({"generatedBy": "tools/make_arena.py", "objects": [{"name": "Hero", "components": [{"type": "Recorder"}]}]})");
    content_.write("scenes/Odd.json", R"({"generatedBy": 7, "objects": []})");
    // These scene files are written directly, so their names are put in the build list here before
    // they are loaded.
    world_.scenes().setBuildList({"Made", "Odd"});
    LogCapture log;

    EXPECT_EQ(world_.scenes().loadNow("Made"), "");
    EXPECT_NE(world_.find("/Hero"), nullptr);
    // Odd has an empty object list, so the number in generatedBy is the only thing that can be
    // refused. Hero from the first scene must survive, which means the old scene may be taken down
    // only after the new one has been read without error.
    const std::string error = world_.scenes().loadNow("Odd");
    EXPECT_NE(error.find("generatedBy"), std::string::npos) << error;
    EXPECT_NE(world_.find("/Hero"), nullptr) << "the broken scene replaced nothing";
}

TEST_F(ContentErrors, AReadTreeIsNotLiveUntilAdopted) {
    TreeReader reader(world_, "inline");
    // Hero points at /Hero/Hand, which comes later in the text. References can therefore be
    // resolved only when the whole tree has been read, which is why readRoot(),
    // resolveReferences() and take() are called in this order.
    reader.readRoot(nlohmann::json::parse(
        R"({"name": "Hero", "components": [{"type": "Pointer", "target": "/Hero/Hand"}],
            "children": [{"name": "Hand", "components": [{"type": "Recorder", "count": 4}]}]})"));
    reader.resolveReferences();
    // From here the caller owns the objects. Parents come before their children, so index 0 is
    // Hero and index 1 is Hand.
    auto tree = reader.take();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(tree[0]->getComponent<Pointer>()->target.get(), tree[1].get());
    EXPECT_EQ(tree[1]->getComponent<Recorder>()->count, 4);

    // The reference is taken before the list is moved away. It stays valid because the list holds
    // pointers, and moving those does not move the objects.
    SceneObject& hero = *tree[0];
    world_.adopt(std::move(tree), nullptr);
    EXPECT_TRUE(hero.isLive());
    // Only Recorder writes to the journal, so Hero with its Pointer adds nothing. The callbacks of
    // Hand come from adopt(), as the journal was still empty after take().
    EXPECT_EQ(journal(), (std::vector<std::string>{"Hand.awake", "Hand.enable"}));
}

}  // namespace
}  // namespace engine::testing
