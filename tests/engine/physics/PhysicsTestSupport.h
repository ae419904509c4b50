#pragma once
// Shared fixtures of the physics tests: a world with a physics world, objects with bodies and colliders put
// together in one line, and a component that writes down the contact callbacks it receives.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace engine::testing {

// Writes down the collision and trigger enters of its object: the other collider's object name, in order.
class ContactLog : public Component {
public:
    static constexpr std::string_view typeName = "ContactLog";
    static void describe(TypeBuilder<ContactLog>&) {}

    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    Collision lastCollision;  // its pointers are only good for as long as the objects live
    std::function<void()> onContact;  // runs after each callback is written down

protected:
    void onCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision.object->name());
        lastCollision = collision;
        if (onContact) onContact();
    }
    void onTriggerEnter(Collider& other) override {
        triggers.push_back(other.object().name());
        if (onContact) onContact();
    }
};

// Collects the error lines logged while it lives; the previous log sink comes back afterwards.
class ErrorLog {
public:
    ErrorLog()
        : previous_(log::setSink([this](log::Level level, std::string_view line) {
              if (level == log::Level::Error) lines.emplace_back(line);
          })) {}
    ~ErrorLog() { log::setSink(std::move(previous_)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

private:
    log::Sink previous_;
};

// Sets the same velocity at every physics step, as the movement code does.
class SteadyMover : public Component {
public:
    static constexpr std::string_view typeName = "SteadyMover";
    static void describe(TypeBuilder<SteadyMover>&) {}
    glm::vec3 velocity{0.0f};

protected:
    void fixedUpdate() override { getComponent<Rigidbody>()->setVelocity(velocity); }
};

using CaseName = engine::testsupport::CaseName;

class PhysicsTest : public ::testing::Test {
public:  // the helpers are public so that tables of cases can build with them
    // One frame of exactly one physics step.
    void steps(int count) {
        for (int i = 0; i < count; ++i) world_.frame(Time::FixedStep);
    }

    SceneObject& spawn(const std::string& name, glm::vec3 position, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject& object = world_.createObject(name, parent);
        object.transform().localPosition = position;
        object.setLayer(layer);
        return object;
    }

    template <class C>
    C& add(SceneObject& object) {
        return *object.addComponent<C>();
    }

    // A static box whose top face lies at y = 0, 40 by 40 units.
    SceneObject& floor(int layer = 0) {
        SceneObject& ground = spawn("Floor", {0.0f, -0.5f, 0.0f}, layer);
        add<BoxCollider>(ground).size = {40.0f, 1.0f, 40.0f};
        return ground;
    }

    BoxCollider& box(SceneObject& object, glm::vec3 size = glm::vec3(1.0f)) {
        auto& collider = add<BoxCollider>(object);
        collider.size = size;
        return collider;
    }

    // A dynamic body with a unit box, at `position`.
    Rigidbody& boxBody(const std::string& name, glm::vec3 position, int layer = 0) {
        SceneObject& object = spawn(name, position, layer);
        box(object);
        return add<Rigidbody>(object);
    }

    // A fighter-like body: a capsule 2 tall, radius 0.4, standing on the object's origin, upright.
    Rigidbody& fighter(const std::string& name, glm::vec3 position, int layer = 0) {
        SceneObject& object = spawn(name, position, layer);
        auto& capsule = add<CapsuleCollider>(object);
        capsule.radius = 0.4f;
        capsule.height = 2.0f;
        capsule.center = {0.0f, 1.0f, 0.0f};
        auto& body = add<Rigidbody>(object);
        body.freezeRotationX = body.freezeRotationZ = true;
        return body;
    }

protected:
    World world_;
    PhysicsWorld physics_{world_};
};

}  // namespace engine::testing
