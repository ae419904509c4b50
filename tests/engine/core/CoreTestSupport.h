#pragma once
// Shared fixtures of the engine core tests: a journal of what happened in order, a component that writes every
// hook and operation call to it, a private content folder, a log recorder and a world to run frames in.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine::testing {

// Everything the recording components, systems and routines did, in order ("Hero.update", "tick").
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline void note(std::string entry) { journal().push_back(std::move(entry)); }

inline int timesNoted(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

// The position of the first such entry, or -1.
inline int firstIndexOf(const std::string& entry) {
    auto it = std::find(journal().begin(), journal().end(), entry);
    return it == journal().end() ? -1 : static_cast<int>(it - journal().begin());
}

// A component that notes each hook and operation call as "ObjectName.what" and can be told to react to one.
class Recorder : public Component {
public:
    static constexpr std::string_view typeName = "Recorder";
    static void describe(TypeBuilder<Recorder>& type) {
        type.field("count", &Recorder::count)
            .field("text", &Recorder::text)
            .operation("Ping", &Recorder::Ping)
            .operation("Ready", &Recorder::Ready)
            .operation("Add", &Recorder::Add)
            .operation("Scale", &Recorder::Scale)
            .operation("Say", &Recorder::Say);
    }

    int count = 0;     // content-settable, and what Add adds to
    std::string text;  // content-settable, and what Say last said
    // Runs right after the hook or operation of that name is noted ("update", "Ready"): the test's reactions.
    std::map<std::string, std::function<void()>, std::less<>> actions;

    // Operations for delayed calls and messages, each noted with its argument.
    void Ping() { record("Ping"); }
    void Ready() { record("Ready"); }
    void Add(int amount) {
        count += amount;
        record("Add", std::to_string(amount));
    }
    void Scale(float factor) {
        std::ostringstream out;
        out << factor;
        record("Scale", out.str());
    }
    void Say(std::string line) {
        text = line;
        record("Say", line);
    }

protected:
    void awake() override { record("awake"); }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void start() override { record("start"); }
    void fixedUpdate() override { record("fixedUpdate"); }
    void update() override { record("update"); }
    void lateUpdate() override { record("lateUpdate"); }
    void onDestroy() override { record("destroy"); }

private:
    void record(const std::string& what, const std::string& detail = {}) {
        note(object().name() + "." + what + (detail.empty() ? "" : " " + detail));
        if (auto it = actions.find(what); it != actions.end()) {
            auto action = it->second;  // the action may replace itself
            action();
        }
    }
};

// A component with no operations, for messages that must pass it by.
class Plain : public Component {
public:
    static constexpr std::string_view typeName = "Plain";
    static void describe(TypeBuilder<Plain>&) {}
};

// A record with a setting and a piece of run-time state.
struct Calibration {
    static constexpr std::string_view typeName = "Calibration";
    static void describe(TypeBuilder<Calibration>& type) {
        type.field("offset", &Calibration::offset).range(-1.5, 1.5).state("drift", &Calibration::drift);
    }
    float offset = 0.0f;
    float drift = 0.0f;
};

// The two kinds of field: `range` and `calibration` are settings content writes; `reading` and `lastSeen` are
// run-time state that content cannot set and copies do not take over.
class Gauge : public Component {
public:
    static constexpr std::string_view typeName = "Gauge";
    static void describe(TypeBuilder<Gauge>& type) {
        type.field("range", &Gauge::range)
            .range(0, 100)
            .state("reading", &Gauge::reading)
            .state("lastSeen", &Gauge::lastSeen)
            .field("calibration", &Gauge::calibration);
    }
    int range = 10;
    int reading = -1;
    Handle<SceneObject> lastSeen;
    Calibration calibration;
};

// Takes over the Gauge's description, kinds included.
class Dial : public Gauge {
public:
    static constexpr std::string_view typeName = "Dial";
    static void describe(TypeBuilder<Dial>& type) { type.inherit<Gauge>().field("turns", &Dial::turns); }
    int turns = 0;
};

// Notes `entry` once the wait is over.
inline Routine noteAfter(WaitFor wait, std::string entry) {
    co_await wait;
    note(std::move(entry));
}

// Notes `entry` each time a fresh wait from `makeWait` is over, for as long as the routine runs.
inline Routine noteEvery(std::function<WaitFor()> makeWait, std::string entry) {
    for (;;) {
        co_await makeWait();
        note(entry);
    }
}

using CaseName = engine::testsupport::CaseName;

// A fresh folder of content for one test, removed with everything in it afterwards.
struct ContentDir : testsupport::TempFolder {
    ContentDir() : TempFolder("brawler-core") {}
};

using LogCapture = testsupport::LogCapture;

// A world over a private content folder, with the test components registered, a store whose commits can be
// counted, and an empty journal.
class WorldTest : public ::testing::Test {
protected:
    static constexpr double Frame60 = 1.0 / 60.0;

    WorldTest() {
        journal().clear();
        world_.types().add<Recorder>();
        world_.types().add<Plain>();
        world_.setStore(store_);
    }

    // A live object with one Recorder.
    Recorder& spawn(const std::string& name, SceneObject* parent = nullptr) {
        return *world_.createObject(name, parent).addComponent<Recorder>();
    }

    void frames(int count, double seconds = Frame60) {
        for (int i = 0; i < count; ++i) world_.frame(seconds);
    }

    // Runs frames until `done` holds after one; how many frames that took, or -1 when `limit` ran without.
    int framesUntil(const std::function<bool()>& done, int limit = 2000, double seconds = Frame60) {
        for (int i = 1; i <= limit; ++i) {
            world_.frame(seconds);
            if (done()) return i;
        }
        return -1;
    }

    // Writes scenes/NAME.json with these root objects and appends the scene to the build list.
    void addScene(const std::string& name, const nlohmann::json& objects) {
        content_.write("scenes/" + name + ".json", nlohmann::json{{"objects", objects}}.dump(2));
        auto list = world_.scenes().buildList();
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
        world_.scenes().setBuildList(std::move(list));
    }

    // Loads a scene at once; fails the test on a content error.
    void loadNow(const std::string& scene) {
        const std::string error = world_.scenes().loadNow(scene);
        ASSERT_TRUE(error.empty()) << error;
    }

    ContentDir content_;
    MemoryStore store_;
    World world_{content_.path()};
};

}  // namespace engine::testing
