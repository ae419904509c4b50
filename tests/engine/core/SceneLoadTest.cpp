// Background scene loads: progress over frames, activation, what survives the change, the store flush, and a
// broken scene that fails without touching the running one.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Refers to another object of its scene.
class Pointer : public Component {
public:
    // Scene text picks this component with "type": "Pointer", and load errors use the same name,
    // as in "Pointer.target".
    static constexpr std::string_view typeName = "Pointer";
    static void describe(TypeBuilder<Pointer>& type) { type.field("target", &Pointer::target); }
    Handle<SceneObject> target;
};

// Root objects named PREFIX0, PREFIX1, ... each with a Recorder.
json recorders(const std::string& prefix, int count) {
    // An explicit array, so that a count of zero still gives [] and not null.
    json objects = json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", prefix + std::to_string(i)}, {"components", {{{"type", "Recorder"}}}}});
    return objects;
}

// Each test begins with Small active and its one object, Old, having run for exactly one frame.
// Big is only registered, so its objects exist once a test has loaded it.
class SceneLoads : public WorldTest {
protected:
    SceneLoads() {
        // The type has to be known before a scene that uses it is read. Without it the dangling
        // reference case would fail over the type and not over its target.
        world_.types().add<Pointer>();
        addScene("Small", {{{"name", "Old"}, {"components", {{{"type", "Recorder"}}}}}});
        addScene("Big", recorders("New", 200));
        loadNow("Small");
        // Gives Old its first update, so the counts in the tests start from 1 and not from 0.
        world_.frame(Frame60);
        old_ = world_.find("Old");
    }

    int oldUpdates() const { return timesNoted("Old.update"); }

    // A handle and not a reference, because the tests ask it whether the object still exists after
    // a scene change.
    Handle<SceneObject> old_;
};

TEST_F(SceneLoads, ProgressRisesFrameByFrameAndStopsShortOfOneUntilActivationIsAllowed) {
    auto load = world_.scenes().loadSceneAsync("Big");
    // Set before the first frame, so that the load cannot activate while its progress is being
    // sampled.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);

    std::vector<float> progress;
    for (int i = 0; i < 12; ++i) {
        world_.frame(Frame60);
        progress.push_back(load->progress());
    }

    // Equal neighbours pass here, which is needed because 0.9 repeats for as long as activation is
    // held back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << ::testing::PrintToString(progress);
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_LE(*std::max_element(progress.begin(), progress.end()), 0.9f);
    const auto ready = std::find(progress.begin(), progress.end(), 0.9f);
    // The index of the first 0.9 is the number of frames that ended below it, so at least three
    // frames must have left work undone.
    EXPECT_GE(ready - progress.begin(), 3) << "the work is spread over frames: " << ::testing::PrintToString(progress);
    // Finds the first pair in which the left value is not smaller than the right one. With no such
    // pair it returns the end of its range, which is ready, so equality means a strict rise. The
    // repeated 0.9 values lie outside the range.
    EXPECT_EQ(std::adjacent_find(progress.begin(), ready, std::greater_equal<>()), ready)
        << "it rises in every frame until ready: " << ::testing::PrintToString(progress);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(timesNoted("New0.awake"), 0);
    EXPECT_TRUE(old_);
    // One update from the constructor's frame and twelve from the loop.
    EXPECT_EQ(oldUpdates(), 13) << "the current scene runs on meanwhile";

    load->allowSceneActivation = true;
    // A single frame must do the whole change: destroy Old, make Big active, and awake and start
    // its objects.
    world_.frame(Frame60);

    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(old_);
    EXPECT_EQ(world_.scenes().activeScene(), "Big");
    // The last object of the file, so the start-up got through the whole list within that frame.
    EXPECT_EQ(timesNoted("New199.start"), 1);
    EXPECT_EQ(world_.objectCount(), 200u);
}

TEST_F(SceneLoads, KeptObjectsSurviveWithTheirChildrenAndEverythingElseIsDestroyed) {
    SceneObject& kept = world_.createObject("Kept");
    Recorder& keptChild = spawn("KeptChild", &kept);
    // Marking the root is enough, as its children stay with it.
    world_.dontDestroyOnLoad(kept);
    SceneObject& loose = world_.createObject("Loose");
    const Handle<SceneObject> looseHandle(&loose);
    {
        LogCapture log;
        // Only a root can be marked. The call on a child gives a warning with the child's path,
        // and the child survives below because its root was marked.
        world_.dontDestroyOnLoad(keptChild.object());
        EXPECT_TRUE(log.has(log::Level::Warning, {"root", "/Kept/KeptChild"})) << log.dump();
    }

    auto load = world_.scenes().loadSceneAsync("Big");
    // A result above 0 is the number of frames it took. Passing the limit gives -1, and the
    // assertion then ends the test, since the checks below need a finished load.
    ASSERT_GT(framesUntil([&] { return load->isDone(); }, 20), 0);

    EXPECT_FALSE(old_);
    EXPECT_FALSE(looseHandle);
    // Comparing addresses shows that the object itself came through the change, not a copy built
    // in its place.
    EXPECT_EQ(world_.find("/Kept"), &kept);
    EXPECT_EQ(world_.find("/Kept/KeptChild"), &keptChild.object());
    EXPECT_EQ(timesNoted("KeptChild.destroy"), 0);
    EXPECT_EQ(timesNoted("Old.destroy"), 1);
    // Counted only now, because the number of frames the load took is not fixed. One more frame
    // must then add exactly one update.
    const int keptUpdates = timesNoted("KeptChild.update");
    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("KeptChild.update"), keptUpdates + 1);
}

TEST_F(SceneLoads, TheStoreIsFlushedAtTheChangeAfterTheOldSceneIsDestroyed) {
    // Writes to the store while the old scene is being destroyed. A flush made before that point
    // would leave this value pending.
    world_.find("Old")->getComponent<Recorder>()->actions["destroy"] = [&] { store_.setInt("saved on exit", 1); };
    store_.setInt("coins", 5);
    std::vector<std::string> activated;
    // Only the address matters: it is the key under which the listener is added and later removed.
    int token = 0;
    world_.scenes().sceneActivated.add(&token, [&](const std::string& scene) { activated.push_back(scene); });

    auto load = world_.scenes().loadSceneAsync("Big");
    load->allowSceneActivation = false;
    frames(10);
    EXPECT_EQ(store_.commits(), 0) << "nothing is written before the change";

    load->allowSceneActivation = true;
    world_.frame(Frame60);

    // One commit carries both the coins set before the load and the value saved during the
    // destruction.
    EXPECT_EQ(store_.commits(), 1);
    EXPECT_FALSE(store_.hasPendingChanges()) << "what the old scene saved on its way out is flushed too";
    EXPECT_EQ(activated, std::vector<std::string>{"Big"});
    // The listener refers to a local vector, and the world outlives this function, so it has to go
    // before the vector does.
    world_.scenes().sceneActivated.remove(&token);
}

TEST_F(SceneLoads, ASceneOutsideTheBuildListIsRefusedAtOnce) {
    LogCapture log;
    auto load = world_.scenes().loadSceneAsync("Nowhere");

    // No frame has run yet: the refusal is already there when the call returns, on a load object
    // that can still be asked.
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(log.has(log::Level::Error, {"Nowhere", "build list"})) << log.dump();
    frames(3);
    EXPECT_TRUE(old_);
    EXPECT_EQ(world_.scenes().activeScene(), "Small");
}

struct BrokenCase {
    const char* name;
    std::string lastObject;  // the object after a hundred good ones, as JSON text
    std::vector<std::string> fragments;  // the error names these
};

// GoogleTest finds this by the parameter's type and prints the name in its messages. Otherwise it
// would fall back on a dump of the bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// An object with `depth` levels of single children below it, as JSON text.
std::string nestedChildren(int depth) {
    // Built with loops, so a depth of 20000 costs no call stack here. Depth 1 gives {"name":
    // "Deep", "children": [{"name": "Leaf"}]}.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "Deep", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// SceneLoads already is a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BrokenSceneLoad : public SceneLoads, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneLoad, FailsWithTheErrorLoggedAndTheCurrentSceneRunningOnUntouched) {
    const BrokenCase& c = GetParam();
    std::string objects = recorders("Fine", 100).dump();
    objects.back() = ',';
    const std::string file = content_.write("scenes/Broken.json", "{\"objects\": " + objects + c.lastObject + "]}");
    // Broken must be on the list, or the load would be refused before its file is read.
    world_.scenes().setBuildList({"Small", "Big", "Broken"});
    LogCapture log;

    auto load = world_.scenes().loadSceneAsync("Broken");
    ASSERT_GT(framesUntil([&] { return load->failed(); }, 10), 0);
    // The cases may need different numbers of frames to fail, so the five frames below are counted
    // from here.
    const int updatesAtFailure = oldUpdates();
    frames(5);

    EXPECT_FALSE(load->isDone());
    EXPECT_NE(load->error().find(file), std::string::npos) << load->error();
    for (const auto& fragment : c.fragments) EXPECT_NE(load->error().find(fragment), std::string::npos) << fragment;
    EXPECT_TRUE(log.has(log::Level::Error, {"Broken", file})) << log.dump();
    EXPECT_TRUE(old_);
    EXPECT_EQ(oldUpdates(), updatesAtFailure + 5);
    EXPECT_EQ(world_.scenes().activeScene(), "Small");
    // Just Old: the hundred good objects ahead of the broken one must not be left in the world.
    EXPECT_EQ(world_.objectCount(), 1u);
    // Searching backwards from position 0 can match only there, so this tests whether the entry
    // starts with "Fine".
    for (const std::string& entry : journal())
        EXPECT_NE(entry.rfind("Fine", 0), 0u) << "a half-built object ran: " << entry;
}

// The first three cases are valid JSON that does not fit the component types or the scene. 1e400
// is well formed but larger than a double can hold, about 1.8e308. The nested children are valid
// apart from their depth, while the arrays are never all closed, so the depth has to be noticed
// before the missing brackets.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BrokenSceneLoad,
    ::testing::Values(
        BrokenCase{"UnknownField", R"({"name": "Broken", "components": [{"type": "Recorder", "cuont": 1}]})",
                   {"/Broken", "Recorder.cuont"}},
        BrokenCase{"WrongFieldType", R"({"name": "Broken", "components": [{"type": "Recorder", "count": "3"}]})",
                   {"/Broken", "Recorder.count", "whole number"}},
        BrokenCase{"DanglingReference",
                   R"({"name": "Broken", "components": [{"type": "Pointer", "target": "/Fine0/Nowhere"}]})",
                   {"/Broken", "Pointer.target", "/Fine0/Nowhere"}},
        BrokenCase{"SyntaxError", R"({"name": "Broken", "components": [}})", {"not valid JSON", "line 1"}},
        BrokenCase{"NumberBeyondADouble", R"({"name": "Broken", "components": [{"type": "Recorder", "count": 1e400}]})",
                   {"out of range", "1e400"}},
        BrokenCase{"TwentyThousandNestedChildren", nestedChildren(20000), {"nested deeper than", "line 1"}},
        BrokenCase{"HundredThousandNestedArrays", std::string(100000, '['), {"nested deeper than"}}),
    CaseName{});

}  // namespace
}  // namespace engine::testing
