#include "game/props/Fallingobject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/props/DestructionandFallingController.h"

namespace game {

void Fallingobject::onEnable() {
    retiring_ = false;
    cancelInvoke();
    if (engine::SceneObject* shown = particles.get()) shown->setActive(true);
    if (engine::SceneObject* shown = warningimg.get()) shown->setActive(true);
    invoke("boxactive", WarningSeconds);
}

void Fallingobject::onDisable() { cancelInvoke(); }

void Fallingobject::boxactive() {
    if (!object().activeInHierarchy()) return;  // retired before its box fell
    const engine::SceneObject* box = Box.get();
    if (!box) {
        engine::log::warning(object().path() + ": no Box set; nothing falls");
        return;
    }
    engine::SceneObject* point = spawnpointforbox.get();
    if (point) world().instantiate(*box, point->transform().position(), box->transform().localRotation);
    else world().instantiate(*box, transform().position(), box->transform().localRotation);
}

void Fallingobject::lateUpdate() {
    if (retiring_ || !DestructionandFallingController::isboxhitted) return;
    retiring_ = true;  // the first wait decides
    invoke("turnoffobject", RetireSeconds);
}

void Fallingobject::turnoffobject() { object().setActive(false); }

void Fallingobject::hideWarning() {
    if (engine::SceneObject* shown = particles.get()) shown->setActive(false);
    if (engine::SceneObject* shown = warningimg.get()) shown->setActive(false);
}

}  // namespace game
