#pragma once
// The falling-box hazard's warning marker, a pooled object (tag "Warning") carrying the scene tag
// "Fallingobject". Each activation shows its warning; 2 seconds later it drops a copy of `Box` (a falling box)
// under `spawnpointforbox`. Once a box has landed (DestructionandFallingController::isboxhitted) it waits 5
// seconds and hides itself, giving its copy back to the pool.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class SceneObject;
}

namespace game {

class Fallingobject : public engine::Component {
public:
    static constexpr std::string_view typeName = "Fallingobject";
    static void describe(engine::TypeBuilder<Fallingobject>& type) {
        type.field("Box", &Fallingobject::Box)
            .field("particles", &Fallingobject::particles)
            .field("warningimg", &Fallingobject::warningimg)
            .field("spawnpointforbox", &Fallingobject::spawnpointforbox)
            .operation("boxactive", &Fallingobject::boxactive)
            .operation("turnoffobject", &Fallingobject::turnoffobject);
    }

    static constexpr float WarningSeconds = 2.0f;  // from the warning to the box
    static constexpr float RetireSeconds = 5.0f;   // from seeing the landing to hiding

    engine::Handle<engine::SceneObject> Box;               // the falling-box prototype
    engine::Handle<engine::SceneObject> particles;         // warning particles
    engine::Handle<engine::SceneObject> warningimg;        // warning image
    engine::Handle<engine::SceneObject> spawnpointforbox;  // the box is created under it

    // Drops the box (the delayed call of each activation).
    void boxactive();
    // Hides the marker (the delayed call once a box has landed).
    void turnoffobject();
    // The box has landed: the warning goes.
    void hideWarning();

protected:
    void onEnable() override;
    // Hidden (given back to the pool): its timers stop.
    void onDisable() override;
    void lateUpdate() override;

private:
    bool retiring_ = false;
};

}  // namespace game
