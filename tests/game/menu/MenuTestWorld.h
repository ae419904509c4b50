#pragma once
// The menu tests' world: the game's real content (the menu scenes and their assets) with two fixture scenes
// beside it in a copy, the game's types, the sound service on OpenAL Soft's null backend (so tests read which
// clips played), the user interface, a fake device and the simulated ad networks, and captured log lines.
// Buttons are pressed by their path the way the focus navigator presses them, so a hidden button cannot be.

#include "engine/ads/AdNetworks.h"
#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/DeviceServices.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/Selections.h"
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ContentCopy.h"
#include "support/LogCapture.h"

namespace game::testing {

// A copy of the content for the whole test run, with "LoadingFixture" (the loading screen alone, loading build
// index 1) and "ManyRoots" (120 empty roots, so a background load of it takes several frames).
class MenuContent {
public:
    static const std::filesystem::path& dir() {
        static const MenuContent content;
        return content.copy_.path();
    }

private:
    MenuContent() {
        copy_.write("scenes/LoadingFixture.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [
              {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "interactable": false}]},
              {"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "--"}]},
              {"name": "Loader", "components": [{"type": "loadingscreen", "LoadingScreenPercentText": "/Canvas/Percent",
                                                 "slider": "/Canvas/Bar"}]}]}]})");
        std::string roots;
        for (int i = 0; i < 120; ++i)
            roots += std::string(i ? "," : "") + R"({"name": "Root)" + std::to_string(i) + R"("})";
        copy_.write("scenes/ManyRoots.json", R"({"objects": [)" + roots + "]}");
        copy_.write("assets/LinkBad.json", R"({"type": "UrlScriptable", "Url": "file:///etc/passwd", "icon": ""})");
        copy_.write("assets/LadderShort.json", R"({"type": "PlayerUpgradeManager", "PlayerDamage": [100, 200],
                                            "damagevalues": [0.5]})");
    }

    engine::testsupport::ContentCopy copy_{"brawler-menu-test"};
};

class MenuTestWorld {
public:
    static constexpr double Frame = 1.0 / 60;

    // `store` is the progress store to use; without one the world's own (in memory, empty: a fresh save).
    explicit MenuTestWorld(engine::ProgressStore* store = nullptr) {
        selections::resetAll();
        registerAllTypes(world.types());
        engine::loadProjectSettings(world);
        if (store) world.setStore(*store);
        world.setDevice(device);
        engine::AdNetworks::install(world, networks);
        world.input().screenSize = {1280.0f, 720.0f};
    }
    ~MenuTestWorld() {
        world.destroySceneObjects();
        engine::AdNetworks::uninstall(world);
    }
    MenuTestWorld(const MenuTestWorld&) = delete;
    MenuTestWorld& operator=(const MenuTestWorld&) = delete;

    // Loads the menu scene now and runs its first frame.
    void openMenu() {
        const std::string error = world.scenes().loadNow("MainMenu");
        if (!error.empty()) throw std::runtime_error(error);
        world.frame(Frame);
    }

    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) world.frame(Frame);
    }

    engine::SceneObject& at(const std::string& path) const {
        engine::SceneObject* object = world.find(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    template <class T>
    T& component(const std::string& path) const {
        T* found = at(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on " + path);
        return *found;
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    std::string textOf(const std::string& path) const { return component<engine::Text>(path).text; }

    // Presses a button as a player would, then runs a frame; fails the test when no player could press it.
    void press(const std::string& path) {
        const engine::PressCheck check = ui.checkPressable(at(path));
        ASSERT_TRUE(check.pressable) << check.reason;
        component<engine::Button>(path).press();
        world.frame(Frame);
    }

    int coins() { return world.store().getInt("coins", 0); }

    // The clips played since the last call of this.
    std::vector<std::string> newClips() {
        std::vector<std::string> clips;
        const auto& history = audio.history();
        for (std::size_t i = clipsSeen_; i < history.size(); ++i) clips.push_back(history[i].clip);
        clipsSeen_ = history.size();
        return clips;
    }
    std::string requestedScene() {
        const auto& load = world.scenes().currentLoad();
        return load ? load->scene() : std::string{};
    }

    engine::testsupport::LogCapture log;
    engine::FakeDeviceServices device;
    engine::SimulatedAdNetworks networks{engine::AdSettings::defaults(), device};
    engine::World world{MenuContent::dir()};
    std::unique_ptr<engine::AudioDevice> audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::AudioSystem audio{world, *audioDevice};
    engine::UiSystem ui{world};

private:
    std::size_t clipsSeen_ = 0;
};

using CaseName = engine::testsupport::CaseName;

}  // namespace game::testing
