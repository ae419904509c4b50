#pragma once
// A world with the ads types, the game's content, simulated ad networks with chosen settings, a loading
// panel, and captured log lines that note whether the panel was shown when each was written.

#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/DeviceServices.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Readable failure messages for recorded calls.
inline void PrintTo(const AdCall& call, std::ostream* out) {
    *out << nameOf(call.network) << " " << call.operation << " \"" << call.subject << "\"";
}
}  // namespace engine

namespace game::testing {

struct LoggedLine {
    std::string text;
    bool panelShown;          // the loading panel when the line was written
    std::size_t callsBefore;  // how many network calls had been made by then

    friend bool operator==(const LoggedLine&, const LoggedLine&) = default;
};

class AdsTestWorld {
public:
    static constexpr double Frame = 1.0 / 60;

    explicit AdsTestWorld(engine::AdSettings settings = engine::AdSettings::defaults())
        : networks(std::move(settings), device) {
        registerAdsTypes(world.types());
        world.setDevice(device);
        engine::AdNetworks::install(world, networks);
        panel = &world.createObject("Adloadpanel");
        panel->setActive(false);
        world.dontDestroyOnLoad(*panel);  // it belongs with the surviving AdsManager
        previousLevel_ = engine::log::minimumLevel();
        engine::log::setMinimumLevel(engine::log::Level::Debug);  // the handlers' lines are debug lines
        previousSink_ = engine::log::setSink([this](engine::log::Level, std::string_view line) {
            logged.push_back({std::string(line), panel->activeSelf(), networks.calls().size()});
        });
    }
    ~AdsTestWorld() {
        engine::log::setSink(previousSink_);
        engine::log::setMinimumLevel(previousLevel_);
    }

    // An AdsManager whose fields are set before it awakes, as the scene loader does; it starts in the next frame.
    template <class Setup>
    AdsManager& spawnManager(Setup setup, const std::string& name = "AdsManager") {
        engine::SceneObject& object = world.createObject(name);
        object.setActive(false);
        AdsManager& manager = *object.addComponent<AdsManager>();
        manager.Adloadpanel = panel;
        setup(manager);
        object.setActive(true);
        return manager;
    }
    AdsManager& spawnManager() {
        return spawnManager([](AdsManager&) {});
    }

    // Runs frames of 1/60 s of real time until `seconds` have passed.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) world.frame(Frame);
    }

    // The lines the ad handlers wrote, in order.
    std::vector<LoggedLine> handlerLines() const {
        std::vector<LoggedLine> lines;
        for (const auto& line : logged)
            if (line.text.find("event received") != std::string::npos) lines.push_back(line);
        return lines;
    }

    // The calls made to the networks since the last call of this.
    std::vector<engine::AdCall> newCalls() {
        const auto& all = networks.calls();
        std::vector<engine::AdCall> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    engine::FakeDeviceServices device;
    engine::SimulatedAdNetworks networks;
    engine::World world{BRAWLER_CONTENT_DIR};
    engine::SceneObject* panel = nullptr;
    std::vector<LoggedLine> logged;

private:
    engine::log::Sink previousSink_;
    engine::log::Level previousLevel_ = engine::log::Level::Info;
    std::size_t seen_ = 0;
};

}  // namespace game::testing
