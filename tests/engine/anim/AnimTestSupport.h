#pragma once
// Shared fixtures of the animation tests: a private content folder for clip and controller files, a component
// that notes the operations animation events call, a log recorder, and a world with an AnimationSystem in which
// a model (an object with bone children) carries an Animator.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine::testing {

// Notes every operation an animation event calls on it: "Ping", "Say hi", "Scale 0.5", "Add 3".
class EventProbe : public Component {
public:
    static constexpr std::string_view typeName = "EventProbe";
    static void describe(TypeBuilder<EventProbe>& type) {
        type.operation("Ping", &EventProbe::Ping)
            .operation("Say", &EventProbe::Say)
            .operation("Scale", &EventProbe::Scale)
            .operation("Add", &EventProbe::Add);
    }

    std::vector<std::string> calls;
    // Runs after each call is noted, with the note: the test's reaction.
    std::function<void(const std::string&)> reaction;

    void Ping() { note("Ping"); }
    void Say(std::string line) { note("Say " + line); }
    void Scale(float factor) {
        std::ostringstream out;
        out << factor;
        note("Scale " + out.str());
    }
    void Add(int amount) { note("Add " + std::to_string(amount)); }

    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    void note(const std::string& call) {
        calls.push_back(call);
        if (reaction) reaction(call);
    }
};

using LogCapture = testsupport::LogCapture;

// A fresh content folder for one test, removed afterwards.
struct ContentDir : testsupport::TempFolder {
    ContentDir() : TempFolder("brawler-anim") {}
};

using CaseName = engine::testsupport::CaseName;

// The rotation about y, in degrees, of a rotation that turns only about y.
inline float yawDegrees(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

inline glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        registerAnimationTypes(world_.types());
        world_.types().add<EventProbe>();
    }

    void writeClip(const std::string& name, const std::string& json) {
        content_.write("animations/clips/" + name + ".json", json);
    }
    void writeController(const std::string& name, const std::string& json) {
        content_.write("animations/controllers/" + name + ".json", json);
    }

    // An object "Model" with the bones (paths below it) as children, an EventProbe and an Animator playing
    // `controller`. It starts in the next frame.
    Animator& spawnModel(const std::string& controller, const std::vector<std::string>& bones = {}) {
        SceneObject& model = world_.createObject("Model");
        for (const std::string& path : bones) addBone(model, path);
        probe_ = model.addComponent<EventProbe>();
        model.setActive(false);
        Animator& animator = *model.addComponent<Animator>();
        animator.setController(controller);
        model.setActive(true);
        return animator;
    }

    // Creates whatever part of the path below `model` is missing; returns the bone.
    static SceneObject& addBone(SceneObject& model, const std::string& path) {
        SceneObject* parent = &model;
        std::size_t begin = 0;
        while (begin <= path.size()) {
            const std::size_t slash = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, slash - begin);
            SceneObject* child = parent->find(name);
            parent = child ? child : &parent->world().createObject(name, parent);
            begin = slash + 1;
        }
        return *parent;
    }

    static Transform& boneOf(Animator& animator, const std::string& path) {
        return animator.object().find(path)->transform();
    }

    void frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) world_.frame(seconds);
    }

    EventProbe& probe() { return *probe_; }

    ContentDir content_;
    World world_{content_.path()};
    AnimationSystem system_{world_};
    EventProbe* probe_ = nullptr;
};

}  // namespace engine::testing
