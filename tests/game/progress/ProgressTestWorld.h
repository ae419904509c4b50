#pragma once
// A world with the game's types, a progress store in memory, and captured log lines.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/GameTypes.h"

#include <string>
#include <vector>

namespace game::testing {

class ProgressTestWorld {
public:
    ProgressTestWorld() {
        registerAllTypes(world.types());
        world.setStore(store);
        previousSink_ = engine::log::setSink([this](engine::log::Level, std::string_view line) {
            logged.emplace_back(line);
        });
    }
    ~ProgressTestWorld() { engine::log::setSink(previousSink_); }

    // An object with one component whose fields are set before it awakes, as the scene loader does.
    template <class T, class Setup>
    T& spawn(const std::string& name, Setup setup) {
        engine::SceneObject& object = world.createObject(name);
        object.setActive(false);
        T& component = *object.addComponent<T>();
        setup(component);
        object.setActive(true);
        return component;
    }

    bool loggedLine(const std::string& line) const {
        for (const auto& l : logged)
            if (l == line) return true;
        return false;
    }

    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::World world;
    std::vector<std::string> logged;

private:
    engine::log::Sink previousSink_;
};

}  // namespace game::testing
