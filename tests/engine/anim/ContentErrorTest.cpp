// Broken animation files: each mistake is a ContentError naming the file, the entry and the key, and an animator
// given a broken controller reports it and holds still.

#include "AnimTestSupport.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ContentError.h"

namespace engine::testing {
namespace {

// Feeds deliberately broken JSON to the animation loader and checks where the resulting
// ContentError points. For each case the BrokenFiles constructor writes a good clip, the case's
// clip and the case's controller; the test then loads that controller through an AnimationLibrary
// and compares the error's file, entry, key and message with the case. One group of cases breaks
// the controller and the other breaks a clip that a valid controller uses. Two further tests show
// how an Animator lives with a failed controller and how the library remembers both successes and
// failures.
struct BrokenCase {
    const char* name;
    const char* controller;  // the text of animations/controllers/Broken.json
    const char* clip;        // the text of animations/clips/Bad.json, which the controller may use
    const char* file;        // the end of the file named in the error
    const char* entry;
    const char* key;
    const char* message;  // a fragment of the message
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case name rather
// than a dump of pointers.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// A length alone makes a valid clip. The controller cases use this text for Bad.json too, which
// leaves the controller as the only broken file.
constexpr const char* GoodClip = R"({"length": 1})";
// No transition leads to state B and it is not the default, yet its clip must still be loaded and
// checked with the controller; otherwise the clip cases would see no error.
constexpr const char* UsesBad =
    R"({"states": [{"name": "Idle", "clip": "Good"}, {"name": "B", "clip": "Bad"}], "defaultState": "Idle"})";

class BrokenFiles : public AnimatorTest, public ::testing::WithParamInterface<BrokenCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() is valid here.
    // The base class comes first and provides the content folder these writes go to.
    BrokenFiles() {
        writeClip("Good", GoodClip);
        writeClip("Bad", GetParam().clip);
        writeController("Broken", GetParam().controller);
    }
};

TEST_P(BrokenFiles, NameTheFileTheEntryAndTheKey) {
    const BrokenCase& c = GetParam();
    // This library is separate from the one behind the world's animation system, so the error
    // arrives here as an exception instead of ending up in the log.
    AnimationLibrary library(content_.path());
    try {
        library.controller("Broken");
        // Reached only if the load succeeds, which fails the case. An exception of another type
        // passes the handler below and GoogleTest reports it as a failure as well.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // Only the end is compared, since the content folder differs from run to run. In the clip
        // cases this must be the clip's file, although the load asked for the controller.
        EXPECT_TRUE(e.file().ends_with(c.file)) << e.file();
        // Entry and key must match exactly. The entry is empty when the mistake sits at the top
        // level of the file, and the key is empty when no single key is to blame, as with an event
        // that has two arguments.
        EXPECT_EQ(e.objectPath(), c.entry) << e.what();
        EXPECT_EQ(e.field(), c.key) << e.what();
        // A fragment is enough, so the wording around it can change without touching the cases.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

constexpr const char* Controller = "controllers/Broken.json";
constexpr const char* Clip = "clips/Bad.json";

// Indices in the expected entries count from 0, and a duplicate is blamed on the later entry: the
// second "Idle" is states[1]. A transition needs a condition or an exit time; with neither it
// would fire every frame. That is why the self-transition and negative-duration cases set
// hasExitTime: without it they would hold a second mistake, and which one is reported would depend
// on the order of the checks. Text cut off in the middle has no entry or key, just a line and
// column in the message.
INSTANTIATE_TEST_SUITE_P(
    Controllers, BrokenFiles,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"states": [)", GoodClip, Controller, "", "", "not valid JSON at line 1, column"},
        BrokenCase{"UnknownKey", R"({"stats": []})", GoodClip, Controller, "", "stats", "unknown key"},
        BrokenCase{"NoStates", R"({"states": [], "defaultState": "Idle"})", GoodClip, Controller, "", "states",
                   "at least one state"},
        BrokenCase{"MissingDefaultState", R"({"states": [{"name": "Idle", "clip": "Good"}]})", GoodClip, Controller,
                   "", "defaultState", "is missing"},
        BrokenCase{"UnknownDefaultState", R"({"states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Run"})",
                   GoodClip, Controller, "", "defaultState", "no state \"Run\""},
        BrokenCase{"MissingClip", R"({"states": [{"name": "Idle", "clip": "Gone"}], "defaultState": "Idle"})",
                   GoodClip, Controller, "states[0]", "clip", "no clip \"Gone\""},
        BrokenCase{"DuplicateState",
                   R"({"states": [{"name": "Idle", "clip": "Good"}, {"name": "Idle", "clip": "Good"}],
                       "defaultState": "Idle"})",
                   GoodClip, Controller, "states[1]", "name", "already declared"},
        BrokenCase{"StateNamedAny", R"({"states": [{"name": "any", "clip": "Good"}], "defaultState": "any"})",
                   GoodClip, Controller, "states[0]", "name", "any state"},
        BrokenCase{"BadParameterType",
                   R"({"parameters": [{"name": "Run", "type": "boolean"}],
                       "states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle"})",
                   GoodClip, Controller, "parameters[0]", "type", "trigger, bool, float or int"},
        BrokenCase{"TriggerWithDefault",
                   R"({"parameters": [{"name": "Hit", "type": "trigger", "default": true}],
                       "states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle"})",
                   GoodClip, Controller, "parameters[0]", "default", "no default"},
        BrokenCase{"SpeedParameterNotAFloat",
                   R"({"parameters": [{"name": "Run", "type": "bool"}],
                       "states": [{"name": "Idle", "clip": "Good", "speedParameter": "Run"}],
                       "defaultState": "Idle"})",
                   GoodClip, Controller, "states[0]", "speedParameter", "float parameter"},
        BrokenCase{"UnknownParameterInACondition",
                   R"({"states": [{"name": "Idle", "clip": "Good"}, {"name": "Run", "clip": "Good"}],
                       "defaultState": "Idle",
                       "transitions": [{"from": "Idle", "to": "Run",
                                        "conditions": [{"parameter": "Runn", "mode": "true"}]}]})",
                   GoodClip, Controller, "transitions[0].conditions[0]", "parameter", "no parameter \"Runn\""},
        BrokenCase{"ModeThatDoesNotFitTheType",
                   R"({"parameters": [{"name": "Run", "type": "bool"}],
                       "states": [{"name": "Idle", "clip": "Good"}, {"name": "Run", "clip": "Good"}],
                       "defaultState": "Idle",
                       "transitions": [{"from": "Idle", "to": "Run",
                                        "conditions": [{"parameter": "Run", "mode": "greater", "value": 1}]}]})",
                   GoodClip, Controller, "transitions[0].conditions[0]", "mode", "\"true\", \"false\""},
        BrokenCase{"TransitionToAnUnknownState",
                   R"({"parameters": [{"name": "Run", "type": "bool"}],
                       "states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle",
                       "transitions": [{"from": "Idle", "to": "Run",
                                        "conditions": [{"parameter": "Run", "mode": "true"}]}]})",
                   GoodClip, Controller, "transitions[0]", "to", "no state \"Run\""},
        BrokenCase{"TransitionThatWouldFireEveryFrame",
                   R"({"states": [{"name": "Idle", "clip": "Good"}, {"name": "Run", "clip": "Good"}],
                       "defaultState": "Idle", "transitions": [{"from": "Idle", "to": "Run"}]})",
                   GoodClip, Controller, "transitions[0]", "conditions", "every frame"},
        BrokenCase{"SelfTransitionOnAStatesOwnTransition",
                   R"({"states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle",
                       "transitions": [{"from": "Idle", "to": "Idle", "hasExitTime": true,
                                        "canTransitionToSelf": true}]})",
                   GoodClip, Controller, "transitions[0]", "canTransitionToSelf", "\"any\""},
        BrokenCase{"NegativeDuration",
                   R"({"states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle",
                       "transitions": [{"from": "Idle", "to": "Idle", "hasExitTime": true, "duration": -1}]})",
                   GoodClip, Controller, "transitions[0]", "duration", "0 or more"},
        BrokenCase{"GeneratorNoteNotText",
                   R"({"generatedBy": 1, "states": [{"name": "Idle", "clip": "Good"}], "defaultState": "Idle"})",
                   GoodClip, Controller, "", "generatedBy", "non-empty string"}),
    CaseName{});

// The controller is the same valid one throughout, so the error has to come from Bad.json. Entries
// join the section, the bone and the key's index: in bones.Hips[1] the second key, at 0.2, follows
// one at 0.5. Key times are bounded by the length, so 2 is refused in a clip of length 1. A
// rotation takes three numbers, so a four-number one is an error, and root motion does not accept
// the scale that bone keys do.
INSTANTIATE_TEST_SUITE_P(
    Clips, BrokenFiles,
    ::testing::Values(
        BrokenCase{"NoLength", UsesBad, R"({"loop": true})", Clip, "", "length", "is missing"},
        BrokenCase{"ZeroLength", UsesBad, R"({"length": 0})", Clip, "", "length", "above 0"},
        BrokenCase{"NotABonePath", UsesBad, R"({"length": 1, "bones": {"/Hips": [{"time": 0, "scale": [1, 1, 1]}]}})",
                   Clip, "", "bones", "not a bone path"},
        BrokenCase{"KeysOutOfOrder", UsesBad,
                   R"({"length": 1, "bones": {"Hips": [{"time": 0.5, "rotation": [0, 0, 0]},
                                                       {"time": 0.2, "rotation": [0, 9, 0]}]}})",
                   Clip, "bones.Hips[1]", "time", "after the previous key"},
        BrokenCase{"KeyOutsideTheClip", UsesBad,
                   R"({"length": 1, "bones": {"Hips": [{"time": 2, "rotation": [0, 0, 0]}]}})", Clip,
                   "bones.Hips[0]", "time", "within the clip"},
        BrokenCase{"KeyWithNothingInIt", UsesBad, R"({"length": 1, "bones": {"Hips": [{"time": 0}]}})", Clip,
                   "bones.Hips[0]", "", "position, a rotation or a scale"},
        BrokenCase{"RotationNotThreeNumbers", UsesBad,
                   R"({"length": 1, "bones": {"Hips": [{"time": 0, "rotation": [0, 0, 0, 1]}]}})", Clip,
                   "bones.Hips[0]", "rotation", "3 numbers"},
        BrokenCase{"RootMotionWithScale", UsesBad,
                   R"({"length": 1, "rootMotion": [{"time": 0, "scale": [1, 1, 1]}]})", Clip, "rootMotion[0]",
                   "scale", "unknown key"},
        BrokenCase{"EventWithTwoArguments", UsesBad,
                   R"({"length": 1, "events": [{"time": 0.5, "operation": "Say", "string": "a", "int": 1}]})", Clip,
                   "events[0]", "", "at most one"},
        BrokenCase{"EventWithoutOperation", UsesBad, R"({"length": 1, "events": [{"time": 0.5}]})", Clip, "events[0]",
                   "operation", "is missing"},
        BrokenCase{"GeneratorNoteNotText", UsesBad, R"({"generatedBy": {}, "length": 1})", Clip, "", "generatedBy",
                   "non-empty string"}),
    CaseName{});

TEST_F(AnimatorTest, AnAnimatorWithABrokenControllerReportsItAndHoldsStill) {
    writeController("Broken", R"({"states": [{"name": "Idle", "clip": "Gone"}], "defaultState": "Idle"})");
    // Created before the model so that the error is caught whether it is logged when the
    // controller is set or when the animator starts.
    LogCapture log;

    Animator& animator = spawnModel("Broken");
    // Setting a parameter must be harmless even though no controller was loaded that could declare
    // it.
    animator.setBool("Walk", true);
    frames(3, 0.1);

    // Three frames ran, yet the error may appear only once: a failed controller is not reported
    // again each frame. The fragments tie the object's path to the file, entry and key of the
    // mistake.
    EXPECT_EQ(log.count(log::Level::Error, {"/Model", "Broken.json", "states[0]", "clip", "Gone"}), 1) << log.dump();
    EXPECT_EQ(animator.controller(), nullptr);
    // With no controller there is no current state, which callers see as an empty name.
    EXPECT_TRUE(animator.currentStateInfo().name.empty());
}

TEST_F(AnimatorTest, TheLibraryReadsEachFileOnceAndKeepsItsError) {
    writeClip("Still", R"({"length": 1})");
    writeController("Ok", R"({"states": [{"name": "Idle", "clip": "Still"}], "defaultState": "Idle"})");
    writeController("Broken", R"({"states": []})");
    AnimationLibrary library(content_.path());

    const AnimatorController& first = library.controller("Ok");
    EXPECT_THROW(library.controller("Broken"), ContentError);
    // The file is valid from here on, but the library has already failed on it. The second load
    // below must still throw, which shows that the stored error is used and the file is not read
    // again.
    writeController("Broken", R"({"states": [{"name": "Idle", "clip": "Still"}], "defaultState": "Idle"})");

    // The same address means the same object: the reference taken earlier remains usable after
    // other loads, including a failed one.
    EXPECT_EQ(&library.controller("Ok"), &first);
    EXPECT_THROW(library.controller("Broken"), ContentError);
    // A name that climbs out of the controllers folder ends in a ContentError too, even though a
    // controller called "Ok" exists and is already loaded.
    EXPECT_THROW(library.controller("../Ok"), ContentError);
}

}  // namespace
}  // namespace engine::testing
