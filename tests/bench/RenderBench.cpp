// The cost of drawing a fight frame: a floor, N figures of 12 box and capsule parts each (the argument: 10, 20,
// 50 or 100), a sun, a blob shadow under each figure and a user-interface overlay of 50 quads, into a 1280x720
// window, until the GPU is done. Needs a window (a display, or SDL's offscreen driver); without one the
// benchmark reports why and is skipped:
//     xvfb-run -a -s "-screen 0 1280x720x24" ./brawler_bench --benchmark_filter=Render
// The same frame with the null renderer shows what drawing adds to the world's own frame.
//
// Besides the frame time it reports where the frame goes, in milliseconds a frame: `submit_ms` (the world's
// frame, on a software GPU also its vertex stage and triangle setup), `finish_ms` (waiting in glFinish for the
// pixels) and `swap_ms`. With RENDER_BENCH_SCREENSHOT=path.png it writes the first frame of each run there (the
// figure count is put before the extension), to compare the picture before and after a change.

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using engine::MeshShape;

constexpr int OverlayQuads = 50;

void addPart(engine::World& world, engine::SceneObject& figure, MeshShape shape, glm::vec3 at, glm::vec3 size,
             glm::vec4 color) {
    engine::SceneObject& part = world.createObject("Part", &figure);
    part.transform().localPosition = at;
    auto* renderer = part.addComponent<engine::MeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->radius = size.x;
    renderer->height = size.y;
    renderer->material.color = color;
}

// A figure of 12 parts, the shape of the game's segmented fighters.
void addFigure(engine::World& world, int index) {
    engine::SceneObject& figure = world.createObject("Figure");
    figure.transform().localPosition = {static_cast<float>(index % 5) * 2.0f - 4.0f, 0.0f,
                                        static_cast<float>(index / 5) * -2.0f};
    const glm::vec4 shirt{0.2f + 0.03f * static_cast<float>(index % 20), 0.3f, 0.8f, 1.0f}, skin{0.95f, 0.75f, 0.6f, 1.0f},
        pants{0.2f, 0.2f, 0.25f, 1.0f};
    addPart(world, figure, MeshShape::Box, {0, 1.25f, 0}, {0.5f, 0.6f, 0.3f}, shirt);
    addPart(world, figure, MeshShape::Box, {0, 0.92f, 0}, {0.45f, 0.15f, 0.28f}, pants);
    addPart(world, figure, MeshShape::Box, {0, 1.75f, 0}, {0.3f, 0.32f, 0.3f}, skin);
    for (float side : {-1.0f, 1.0f}) {
        addPart(world, figure, MeshShape::Capsule, {side * 0.35f, 1.35f, 0}, {0.08f, 0.35f, 0}, shirt);
        addPart(world, figure, MeshShape::Capsule, {side * 0.35f, 1.0f, 0}, {0.07f, 0.35f, 0}, skin);
        addPart(world, figure, MeshShape::Capsule, {side * 0.13f, 0.7f, 0}, {0.1f, 0.45f, 0}, pants);
        addPart(world, figure, MeshShape::Capsule, {side * 0.13f, 0.3f, 0}, {0.09f, 0.45f, 0}, pants);
    }
    addPart(world, figure, MeshShape::Box, {0, 1.55f, 0}, {0.15f, 0.1f, 0.15f}, skin);
    auto* shadow = figure.addComponent<engine::BlobShadow>();
    shadow->size = 1.0f;
}

void populate(engine::World& world, int figures) {
    engine::SceneObject& camera = world.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    camera.transform().localPosition = {0, 3, 8};
    camera.transform().localRotation = glm::normalize(glm::quat(0.0f, 0.0f, 1.0f, -6.0f / 180.0f));
    engine::SceneObject& sun = world.createObject("Sun");
    sun.addComponent<engine::Light>();
    sun.transform().setLocalEulerAngles({50, 150, 0});
    engine::SceneObject& floor = world.createObject("Floor");
    auto* ground = floor.addComponent<engine::MeshRenderer>();
    ground->shape = MeshShape::Plane;
    ground->size = {60, 1, 60};
    for (int i = 0; i < figures; ++i) addFigure(world, i);
}

// The overlay the user interface would hand over: a row of buttons and a few panels.
void fillOverlay(engine::DrawList2D& list) {
    for (int i = 0; i < OverlayQuads; ++i) {
        const glm::vec2 at{20.0f + static_cast<float>(i % 10) * 120.0f, 20.0f + static_cast<float>(i / 10) * 60.0f};
        list.addQuad({at, at + glm::vec2(100, 40), {1, 1, 1, 0.6f}});
    }
}

// Moves every figure a little, as the fight does, so transforms change each frame.
void turnFigures(engine::World& world, float angle) {
    for (engine::SceneObject* root : world.roots())
        if (root->name() == "Figure") root->transform().localRotation = glm::angleAxis(angle, glm::vec3(0, 1, 0));
}

void BM_RenderFrame(benchmark::State& state) {
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(engine::WindowSettings{"render bench", 1280, 720, false, false, {}});
    } catch (const std::runtime_error& e) {
        state.SkipWithError((std::string("no window can be opened here, run under xvfb-run: ") + e.what()).c_str());
        return;
    }
    engine::Renderer renderer(*window, {});
    engine::World world;
    world.attachSystem(renderer);
    populate(world, static_cast<int>(state.range(0)));
    world.frame(1.0 / 60.0);
    float angle = 0.0f;
    using Clock = std::chrono::steady_clock;
    Clock::duration submit{}, finish{}, swap{};
    bool firstFrame = true;
    const char* screenshot = std::getenv("RENDER_BENCH_SCREENSHOT");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        turnFigures(world, angle += 0.01f);
        fillOverlay(renderer.overlay());
        world.frame(1.0 / 60.0);
        const Clock::time_point submitted = Clock::now();
        glFinish();  // count the drawing itself, not only handing it to the driver
        const Clock::time_point finished = Clock::now();
        if (screenshot && firstFrame) {  // the same picture in every run
            std::filesystem::path file(screenshot);
            file.replace_filename(file.stem().string() + "-" + std::to_string(state.range(0)) +
                                  file.extension().string());
            renderer.screenshot(file);
        }
        firstFrame = false;
        const Clock::time_point beforeSwap = Clock::now();
        window->swap();
        submit += submitted - start;
        finish += finished - submitted;
        swap += Clock::now() - beforeSwap;
    }
    world.detachSystem(renderer);
    const auto perFrame = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["submit_ms"] = perFrame(submit);
    state.counters["finish_ms"] = perFrame(finish);
    state.counters["swap_ms"] = perFrame(swap);
    state.counters["meshes"] = renderer.lastFrame().meshes;
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["triangles"] = renderer.lastFrame().triangles;
    state.counters["fraction_of_60Hz_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderFrame)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NullRenderFrame(benchmark::State& state) {
    engine::NullRenderer renderer;
    engine::World world;
    world.attachSystem(renderer);
    populate(world, static_cast<int>(state.range(0)));
    world.frame(1.0 / 60.0);
    float angle = 0.0f;
    for (auto _ : state) {
        turnFigures(world, angle += 0.01f);
        fillOverlay(renderer.overlay());
        world.frame(1.0 / 60.0);
    }
    world.detachSystem(renderer);
}
BENCHMARK(BM_NullRenderFrame)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
