#pragma once
// The level tests' world: a copy of the game's content with a few test prototypes and a small level scene
// beside it, the game's types, the sound service on OpenAL Soft's null backend (so the tests can read which
// clips played), the simulated ad networks with an AdsManager, and captured log lines.
//
// The copy also holds stand-ins "Fighter0".."Fighter3" for the fighter prototypes that the level scene
// names, as long as the content has none of its own.

#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/DeviceServices.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameMangaer.h"
#include "game/progress/Selections.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/ContentCopy.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

// The small level scene "LevelFixture": two belts of two layouts, destruction and monster modes with two
// environments and two layouts each, two test fighters, the HUD pieces and panels the manager drives.
// Start points sit under moved and turned parents, so a placing that ignored the parents would be seen.
inline const char* const FixtureScene = R"({"objects": [
  {"prototype": "AudioPlayer"},
  {"name": "Manager", "components": [{"type": "GameMangaer",
    "panels": [null, "/Ui/Fail", "/Ui/Complete", "/Ui/Hud"],
    "StartObjectivepanel": "/Ui/Objective", "LevelObjectiveText": "/Ui/Objective/Text",
    "progresspercent": "/Ui/Hud/Percent",
    "belts": ["/Modes/Adventure/Belt1", "/Modes/Adventure/Belt2"],
    "Modes": ["/Modes/Adventure", "/Modes/Versus", "/Modes/Destruction", "/Modes/Monster"],
    "Characters": ["prototype:TestFighterA", "prototype:TestFighterB", "prototype:NoHealthFighter"],
    "playericononprogressbar": ["/Ui/Icons/A", "/Ui/Icons/B", "/Ui/Icons/C"],
    "pausebtn": "/Ui/Hud/Pause", "Pausepanel": "/Ui/Pause",
    "Beltimg": [null, "/Ui/BeltNotice/Belt1", "/Ui/BeltNotice/Belt2", "/Ui/BeltNotice/Belt3"],
    "beltnotisimage": "/Ui/BeltNotice",
    "Progressbar": "/Ui/Hud/Bar", "progressicon": "/Ui/Hud/Bar/Icon"}]},
  {"name": "Modes", "children": [
    {"name": "Adventure", "active": false, "children": [
      {"name": "Belt1", "active": false,
       "components": [{"type": "Beltlevelmanager",
                      "Levels": ["/Modes/Adventure/Belt1/L1", "/Modes/Adventure/Belt1/L2"]}],
       "children": [
         {"name": "L1", "active": false,
          "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Belt 1 level 1",
                          "PlayerPosition": "/Modes/Adventure/Belt1/L1/Start"}],
          "children": [{"name": "Start", "position": [3, 0, 1], "rotation": [0, -90, 0]}]},
         {"name": "L2", "active": false, "position": [10, 0, 0], "rotation": [0, 90, 0],
          "components": [{"type": "EnemyWaveSystem", "PlayerPosition": "/Modes/Adventure/Belt1/L2/Start"}],
          "children": [{"name": "Start", "position": [2, 0, 0], "rotation": [0, 45, 0]}]}]},
      {"name": "Belt2", "active": false,
       "components": [{"type": "Beltlevelmanager",
                      "Levels": ["/Modes/Adventure/Belt2/L1", "/Modes/Adventure/Belt2/L2"]}],
       "children": [
         {"name": "L1", "active": false,
          "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Belt 2 level 1",
                          "PlayerPosition": "/Modes/Adventure/Belt2/L1/Start"}],
          "children": [{"name": "Start", "position": [-4, 0, 2], "rotation": [0, 180, 0]}]},
         {"name": "L2", "active": false,
          "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Belt 2 level 2",
                          "PlayerPosition": "/Modes/Adventure/Belt2/L2/Start"}],
          "children": [{"name": "Start", "position": [-8, 0, 0]}]}]}]},
    {"name": "Versus", "active": false},
    {"name": "Destruction", "active": false,
     "components": [{"type": "destructionmodeingame",
                     "Levels": ["/Modes/Destruction/L1", "/Modes/Destruction/L2"],
                     "randomenviroment": ["/Modes/Destruction/EnvA", "/Modes/Destruction/EnvB"]}],
     "children": [
       {"name": "EnvA", "active": false}, {"name": "EnvB", "active": false},
       {"name": "L1", "active": false,
        "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Smash 1",
                        "PlayerPosition": "/Modes/Destruction/L1/Start"}],
        "children": [{"name": "Start", "position": [5, 0, -1]}]},
       {"name": "L2", "active": false,
        "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Smash 2",
                        "PlayerPosition": "/Modes/Destruction/L2/Start"}],
        "children": [{"name": "Start", "position": [6, 0, -2], "rotation": [0, 30, 0]}]}]},
    {"name": "Monster", "active": false,
     "components": [{"type": "monstermodeingame",
                     "Levels": ["/Modes/Monster/L1", "/Modes/Monster/L2"],
                     "randomenviroment": ["/Modes/Monster/EnvA", "/Modes/Monster/EnvB"]}],
     "children": [
       {"name": "EnvA", "active": false}, {"name": "EnvB", "active": false},
       {"name": "L1", "active": false,
        "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Monsters 1",
                        "PlayerPosition": "/Modes/Monster/L1/Start"}],
        "children": [{"name": "Start", "position": [7, 0, 0]}]},
       {"name": "L2", "active": false,
        "components": [{"type": "EnemyWaveSystem", "levelObjectivetext": "Monsters 2",
                        "PlayerPosition": "/Modes/Monster/L2/Start"}],
        "children": [{"name": "Start", "position": [8, 0, 3], "rotation": [0, -45, 0]}]}]}]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hud", "children": [
      {"name": "Percent", "components": [{"type": "Text", "text": "--"}]},
      {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "maxValue": 3}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "Icons", "active": false, "children": [
      {"name": "A", "components": [{"type": "Image", "sprite": "IconA", "color": [1, 0, 0, 1]}]},
      {"name": "B", "components": [{"type": "Image", "sprite": "IconB", "color": [0, 1, 0, 1]}]},
      {"name": "C", "components": [{"type": "Image", "sprite": "IconC", "color": [0, 0, 1, 1]}]}]},
    {"name": "Objective", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Pause", "active": false},
    {"name": "BeltNotice", "active": false, "children": [
      {"name": "Belt1", "active": true}, {"name": "Belt2", "active": true}, {"name": "Belt3", "active": false}]},
    {"name": "Fail", "active": false}, {"name": "Complete", "active": false}]}
]})";

// A copy of the game's content for the whole test run, with the test prototypes and the fixture scene.
class LevelContent {
public:
    static const std::filesystem::path& dir() {
        static const LevelContent content;
        return content.copy_.path();
    }

private:
    LevelContent() {
        copy_.write("prototypes/TestFighterA.json",
                    R"({"name": "TestFighterA", "tag": "Player", "components": [{"type": "HealthSystem", "MaxHp": 30}]})");
        copy_.write("prototypes/TestFighterB.json",
                    R"({"name": "TestFighterB", "tag": "Player", "components": [{"type": "HealthSystem", "MaxHp": 45}]})");
        copy_.write("prototypes/NoHealthFighter.json", R"({"name": "NoHealthFighter", "tag": "Player"})");
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Fighter" + std::to_string(i);
            if (std::filesystem::exists(copy_ / ("prototypes/" + name + ".json"))) continue;
            copy_.write("prototypes/" + name + ".json",
                        R"({"name": ")" + name + R"(", "tag": "Player", "components": [{"type": "HealthSystem", "MaxHp": )" +
                            std::to_string(20 + 5 * i) + "}]}");
        }
        copy_.write("scenes/LevelFixture.json", FixtureScene);
    }

    engine::testsupport::ContentCopy copy_{"brawler-level-test"};
};

// Captures log lines while it lives.
class LevelLog {
public:
    LevelLog() {
        previous_ = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            (level == engine::log::Level::Info ? infos : problems).emplace_back(line);
        });
    }
    ~LevelLog() { engine::log::setSink(previous_); }
    bool hasProblemContaining(const std::string& text) const {
        for (const auto& line : problems)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string dump() const {
        std::string all;
        for (const auto& line : problems) all += line + "\n";
        return all;
    }

    std::vector<std::string> infos;
    std::vector<std::string> problems;  // warnings and errors

private:
    engine::log::Sink previous_;
};

struct Selection {
    int fighter = 0;
    int belt = 0;
    int level = 0;
    int destructionLevel = 0;
    int monsterLevel = 0;

    void apply() const {
        selections::resetAll();
        selections::characterSelection::currentPlayer = fighter;
        selections::Beltselection::beltNum = belt;
        selections::levelselection::levelNumber = level;
        selections::DestructionMode::DeslevelNumber = destructionLevel;
        selections::MonsterMode::DeslevelNumber = monsterLevel;
    }
};

class LevelTestWorld {
public:
    static constexpr double Frame = 1.0 / 60;

    LevelTestWorld() {
        GameMangaer::isboxfalling = true;  // start-up must clear what an earlier level left
        GameMangaer::onrespawn.clear();
        registerAllTypes(world.types());
        engine::registerRenderTypes(world.types());
        engine::registerPhysicsTypes(world.types());
        registerUnitTypes(world.types());
        registerInputTypes(world.types());
        registerLevelTypes(world.types());
        engine::loadProjectSettings(world);
        auto scenes = world.scenes().buildList();
        scenes.push_back("LevelFixture");
        world.scenes().setBuildList(scenes);
        world.setDevice(device);
        engine::AdNetworks::install(world, networks);
        // The ad facade a level finds kept from the menu.
        engine::SceneObject& ads = world.createObject("Ads");
        ads.setActive(false);
        ads.addComponent<AdsManager>()->NetBAdId = "1000001";
        ads.setActive(true);
        world.frame(Frame);
    }
    ~LevelTestWorld() { engine::AdNetworks::uninstall(world); }

    // Stores the mode (or removes nothing when there is none: a first run) and loads the scene now.
    void start(const std::string& scene, std::optional<int> mode, const Selection& selection) {
        if (mode) world.store().setInt("ModetoPlay", *mode);
        selection.apply();
        loadError = world.scenes().loadNow(scene);
    }

    GameMangaer& manager() const { return *GameMangaer::instance; }
    engine::SceneObject& at(const std::string& path) const {
        engine::SceneObject* object = world.find(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    bool shown(const std::string& path) const { return at(path).activeSelf(); }

    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) world.frame(Frame);
    }

    // The clips played since the last call of this.
    std::vector<std::string> newClips() {
        std::vector<std::string> clips;
        const auto& history = audio.history();
        for (std::size_t i = clipsSeen_; i < history.size(); ++i) clips.push_back(history[i].clip);
        clipsSeen_ = history.size();
        return clips;
    }
    // The ad network calls made since the last call of this, as "B showVideo".
    std::vector<std::string> newAdCalls() {
        std::vector<std::string> calls;
        const auto& all = networks.calls();
        for (std::size_t i = adCallsSeen_; i < all.size(); ++i)
            calls.push_back(std::string(engine::nameOf(all[i].network)) + " " + all[i].operation);
        adCallsSeen_ = all.size();
        return calls;
    }
    // The scene that a load was last asked for, or "" when none was.
    std::string requestedScene() {
        const auto& load = world.scenes().currentLoad();
        return load ? load->scene() : std::string{};
    }

    LevelLog log;
    engine::FakeDeviceServices device;
    engine::SimulatedAdNetworks networks{engine::AdSettings::defaults(), device};
    engine::World world{LevelContent::dir()};
    std::unique_ptr<engine::AudioDevice> audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::AudioSystem audio{world, *audioDevice};
    std::string loadError;

private:
    std::size_t clipsSeen_ = 0;
    std::size_t adCallsSeen_ = 0;
};

using CaseName = engine::testsupport::CaseName;

}  // namespace game::testing
