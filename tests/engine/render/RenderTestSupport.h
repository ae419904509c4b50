#pragma once
// Shared fixtures of the render tests: a world with the render types and the null renderer, a log recorder
// and a private folder for files.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace engine::testing {

using LogCapture = testsupport::LogCapture;

// A fresh folder for one test, removed with everything in it afterwards.
struct TempDir : testsupport::TempFolder {
    TempDir() : TempFolder("brawler-render") {}
};

// A world with the render types registered and the null renderer taking part in its frames.
class RenderWorldTest : public ::testing::Test {
protected:
    static constexpr double Frame60 = 1.0 / 60.0;

    RenderWorldTest() {
        registerRenderTypes(world_.types());
        world_.attachSystem(renderer_);
    }

    // A live object with one component of type T; the component, ready to be set up.
    template <class T>
    T& spawn(const std::string& name, glm::vec3 position = glm::vec3(0.0f), SceneObject* parent = nullptr) {
        SceneObject& object = world_.createObject(name, parent);
        object.transform().localPosition = position;
        return *object.addComponent<T>();
    }

    void frames(int count, double seconds = Frame60) {
        for (int i = 0; i < count; ++i) world_.frame(seconds);
    }

    NullRenderer renderer_;  // declared first: it must outlive the world, which calls it while being destroyed
    World world_;
};

}  // namespace engine::testing
