// The cost of one frame of the world loop with a populated scene, as a share of a 60 Hz frame (16.7 ms).

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Small per-frame work of the kind game components do: read the time, move a little.
class Mover : public engine::Component {
public:
    static constexpr std::string_view typeName = "BenchMover";
    static void describe(engine::TypeBuilder<Mover>& type) { type.field("speed", &Mover::speed); }
    float speed = 1.0f;

protected:
    void update() override { transform().localPosition.x += speed * world().time().deltaTime(); }
};

class Stepper : public engine::Component {
public:
    static constexpr std::string_view typeName = "BenchStepper";
    static void describe(engine::TypeBuilder<Stepper>&) {}
    int steps = 0;

protected:
    void fixedUpdate() override { ++steps; }
};

class Follower : public engine::Component {
public:
    static constexpr std::string_view typeName = "BenchFollower";
    static void describe(engine::TypeBuilder<Follower>&) {}

protected:
    void lateUpdate() override { transform().localRotation = glm::quat(glm::vec3(0.0f, transform().localPosition.x, 0.0f)); }
};

// Waits in a loop, as enemy and level routines do.
class Waiter : public engine::Component {
public:
    static constexpr std::string_view typeName = "BenchWaiter";
    static void describe(engine::TypeBuilder<Waiter>&) {}
    engine::Routine loop(double seconds) {
        for (;;) co_await engine::waitSeconds(seconds);
    }
};

void populate(engine::World& world, int objects, int routines) {
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject& object = world.createObject("Unit");
        object.addComponent<Mover>();
        object.addComponent<Stepper>();
        object.addComponent<Follower>();
    }
    engine::SceneObject& holder = world.createObject("Routines");
    auto* waiter = holder.addComponent<Waiter>();
    for (int i = 0; i < routines; ++i) waiter->startRoutine(waiter->loop(0.1 + 0.001 * (i % 100)));
    world.frame(1.0 / 60.0);  // everything started
}

void BM_Frame(benchmark::State& state) {
    engine::World world;
    populate(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) world.frame(1.0 / 60.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["percent_of_60Hz_frame"] = 100.0 * seconds / static_cast<double>(state.iterations()) * 60.0;
}
BENCHMARK(BM_Frame)->Args({1000, 1000})->Args({100, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
