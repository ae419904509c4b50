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
    // A root in the world rather than a child of the start point: the marker is pooled and may be taken
    // elsewhere (or hidden) while its box is still falling.
    const engine::SceneObject* point = spawnpointforbox.get();
    const glm::vec3 from = point ? point->transform().position() : transform().position();
    world().instantiate(*box, from, box->transform().localRotation).setActive(true);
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
