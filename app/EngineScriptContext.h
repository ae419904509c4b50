#pragma once
// What automation scripts see of the running game: fields of live objects' components, the progress store,
// scene loads, the run's clock and its real time.

#include "app/RunClock.h"
#include "app/ScriptContext.h"

#include <functional>
#include <memory>

namespace engine {
class SceneLoad;
class World;
}  // namespace engine

namespace app {

class Autoplay;

class EngineScriptContext final : public ScriptContext {
public:
    EngineScriptContext(engine::World& world, RunClock& clock) : world_(world), clock_(clock) {}

    ScriptLookup readField(const std::string& objectPath, const std::string& component,
                           const std::string& field) override;
    ScriptLookup readStore(const std::string& key) override;
    std::string requestSceneLoad(const std::string& scene) override;
    bool sceneLoadFinished() override;
    std::string sceneLoadFailure() override;
    void storeSetInt(const std::string& key, std::int32_t value) override;
    void storeSetFloat(const std::string& key, float value) override;
    void storeSetString(const std::string& key, const std::string& value) override;
    bool storeFlush() override;
    void clockSet(engine::DateTime time) override { clock_.set(time); }
    void clockAdvance(double seconds) override { clock_.advance(seconds); }
    PressPoint pressPoint(const std::string& objectPath) override;
    void pushPointer(int pointer, engine::PointerPhase phase, glm::vec2 position) override;
    void pushKey(const std::string& key, bool down) override;
    void pushFocusLost() override;
    void pushGamepadButton(const std::string& button, bool down) override;
    void setGamepadStick(glm::vec2 stick) override;
    void setGamepadTrigger(bool left, float value) override;
    std::string screenshot(const std::filesystem::path& file) override;
    std::string closeAd(bool skip) override;
    std::string setSelection(const std::string& name, int value) override;
    std::string spawnPrototype(const std::string& prototype, const std::string& name, glm::vec3 position) override;
    std::string callOperation(const std::string& objectPath, const std::string& component,
                              const std::string& operation, const std::string& argument) override;
    std::string setAutoplay(bool on) override;
    double realTime() override;
    void log(const std::string& text) override;

    // The bot `autoplay on|off` switches; without one, the command fails.
    void setAutoplay(Autoplay* autoplay) { autoplay_ = autoplay; }

    // How screenshots are taken in this run; without one, the command fails (headless runs have no screen).
    void setScreenshotter(std::function<std::string(const std::filesystem::path&)> take) { screenshotter_ = std::move(take); }

private:
    engine::World& world_;
    RunClock& clock_;
    Autoplay* autoplay_ = nullptr;
    std::shared_ptr<engine::SceneLoad> load_;
    std::function<std::string(const std::filesystem::path&)> screenshotter_;
};

}  // namespace app
