// The cost of one physics step of a fight: fighters and enemies as upright capsules on a floor, each walking
// with a velocity set before every step, as the movement code does, bumping into each other and into the
// walls of the arena.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void addStaticBox(engine::World& world, glm::vec3 position, glm::vec3 size) {
    engine::SceneObject& object = world.createObject("Wall");
    object.transform().localPosition = position;
    object.addComponent<engine::BoxCollider>()->size = size;
}

// Static scenery away from the walking area: kerbs, bins, crates that nobody touches in this fight.
void addScenery(engine::World& world, int count) {
    for (int i = 0; i < count; ++i)
        addStaticBox(world, {-19.0f + 0.19f * static_cast<float>(i % 200), 0.25f, 9.0f + static_cast<float>(i / 200)},
                     {0.15f, 0.5f, 0.5f});
}

std::vector<engine::Rigidbody*> populateArena(engine::World& world, int units) {
    addStaticBox(world, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 12.0f});  // floor
    addStaticBox(world, {-20.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 12.0f});
    addStaticBox(world, {20.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 12.0f});
    addStaticBox(world, {0.0f, 1.0f, -6.5f}, {40.0f, 2.0f, 1.0f});
    addStaticBox(world, {0.0f, 1.0f, 6.5f}, {40.0f, 2.0f, 1.0f});
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < units; ++i) {
        engine::SceneObject& unit = world.createObject("Unit");
        unit.transform().localPosition = {-18.0f + 1.8f * static_cast<float>(i % 20), 0.0f,
                                          -2.0f + 4.0f * static_cast<float>(i / 20)};
        auto* capsule = unit.addComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0.0f, 0.9f, 0.0f};
        auto* body = unit.addComponent<engine::Rigidbody>();
        body->mass = 70.0f;
        body->freezeRotationX = body->freezeRotationZ = true;
        bodies.push_back(body);
    }
    return bodies;
}

// Each unit walks at 3 units per second in a direction that turns slowly, so they meet and push.
void setWalkingVelocities(const std::vector<engine::Rigidbody*>& bodies, int step) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const float heading = 0.01f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
        const glm::vec3 v = bodies[i]->velocity();
        bodies[i]->setVelocity({3.0f * std::cos(heading), v.y, 1.5f * std::sin(heading)});
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld physics(world);
    const auto bodies = populateArena(world, static_cast<int>(state.range(0)));
    addScenery(world, static_cast<int>(state.range(1)));
    int step = 0;
    for (; step < 100; ++step) {  // land and start walking before timing
        setWalkingVelocities(bodies, step);
        physics.physicsStep(world);
    }
    for (auto _ : state) {
        setWalkingVelocities(bodies, ++step);
        physics.physicsStep(world);
    }
}
// Arguments: moving units, static scenery colliders.
BENCHMARK(BM_PhysicsStep)->Args({40, 0})->Args({10, 0})->Args({40, 400})->Unit(benchmark::kMicrosecond);

// The probes every walking unit makes each step, for all the units of the arena once they stand: a capsule down
// into the floor (true) and a sphere ahead at chest height (false, but for those at a wall).
void BM_UnitProbes(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld physics(world);
    const auto bodies = populateArena(world, static_cast<int>(state.range(0)));
    for (int step = 0; step < 100; ++step) physics.physicsStep(world);
    int grounded = 0;
    for (auto _ : state) {
        for (const engine::Rigidbody* body : bodies) {
            const glm::vec3 feet = body->transform().position();
            grounded += physics.checkCapsule(feet + glm::vec3(0.0f, 0.9f, 0.0f), feet + glm::vec3(0.0f, 0.1f, 0.0f),
                                             0.3f, engine::LayerMask::all(), engine::QueryTriggers::Ignore);
            grounded += physics.checkSphere(feet + glm::vec3(0.5f, 0.9f, 0.0f), 0.3f, engine::LayerMask::all(),
                                            engine::QueryTriggers::Ignore);
        }
    }
    benchmark::DoNotOptimize(grounded);
    state.counters["probes"] = static_cast<double>(2 * bodies.size());
}
BENCHMARK(BM_UnitProbes)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
