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

namespace engine::testing {

// Records every log line while alive; the previous sink comes back afterwards.
class LogCapture {
public:
    LogCapture()
        : previous_(log::setSink([this](log::Level level, std::string_view line) {
              lines_.emplace_back(level, std::string(line));
          })) {}
    ~LogCapture() { log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when one line of `level` contains every fragment.
    bool has(log::Level level, const std::vector<std::string>& fragments) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const auto& entry) {
            return entry.first == level && std::all_of(fragments.begin(), fragments.end(), [&](const auto& f) {
                       return entry.second.find(f) != std::string::npos;
                   });
        });
    }
    std::size_t count(log::Level level) const {
        return static_cast<std::size_t>(
            std::count_if(lines_.begin(), lines_.end(), [&](const auto& entry) { return entry.first == level; }));
    }

private:
    std::vector<std::pair<log::Level, std::string>> lines_;
    log::Sink previous_;
};

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("brawler-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A world with the render types registered and the null renderer taking part in its frames.
class RenderWorldTest : public ::testing::Test {
protected:
    static constexpr double Frame60 = 1.0 / 60.0;

    RenderWorldTest() {
        registerRenderTypes(world_.types());
        world_.addSystem(renderer_);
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
