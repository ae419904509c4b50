#pragma once
// What automation scripts see of the running game: fields of live objects' components, the progress store,
// scene loads, the run's clock and its real time.

#include "app/RunClock.h"
#include "app/ScriptContext.h"

#include <memory>

namespace engine {
class SceneLoad;
class World;
}  // namespace engine

namespace app {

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
    double realTime() override;
    void log(const std::string& text) override;

private:
    engine::World& world_;
    RunClock& clock_;
    std::shared_ptr<engine::SceneLoad> load_;
};

}  // namespace app
