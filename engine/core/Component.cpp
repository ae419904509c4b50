/*
 * Connects a component to its object, world and scheduler. Enabling and disabling go through the
 * world, while routines and delayed calls go to the world's scheduler with this component as their
 * owner. Most calls here reach through object_, so they need the component to be attached to an
 * object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The anchor is shared and may outlive the component; clearing its target leaves the other holders
// a null pointer instead of a dangling one.
Component::~Component() { anchor_->target = nullptr; }

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored, so a change made while the object is inactive is kept
    // without calling the world.
    if (!object_ || !object_->isLive() || !object_->activeInHierarchy()) return;
    if (enabled)
        world().attachComponent(*this);
    else
        world().disableComponent(*this);
}

// An override must not call these base versions, or it would mark its own hook as idle.
void Component::fixedUpdate() { noteIdle(FixedUpdateHook); }
void Component::update() { noteIdle(UpdateHook); }
void Component::lateUpdate() { noteIdle(LateUpdateHook); }

void Component::noteIdle(FrameHook hook) {
    // Only the first call per hook passes here, so the object refreshes its summary once for each
    // bit.
    if (idleHooks_ & hook) return;
    idleHooks_ = static_cast<std::uint8_t>(idleHooks_ | hook);
    if (object_) object_->refreshIdleHooks();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        log::warning("a routine of " + type().name() + " cannot start: " + object_->path() + " is inactive");
        // An id of 0 tells the caller that nothing was started.
        return 0;
    }
    return world().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }

void Component::stopAllRoutines() { world().scheduler().stopAll(this); }

void Component::invoke(std::string_view operation, float delaySeconds) {
    // The repeat interval of 0.0 is what sets a single call apart from invokeRepeating.
    world().scheduler().invoke(Handle<Component>(this), std::string(operation), delaySeconds, 0.0);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    world().scheduler().invoke(Handle<Component>(this), std::string(operation), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancelInvoke(this, operation); }

void Component::cancelInvoke() { world().scheduler().cancelAllInvokes(this); }

bool Component::isInvoking(std::string_view operation) const {
    return object_->world().scheduler().isInvoking(this, operation);
}

bool Component::callOperation(std::string_view operation, const OpArg& argument) {
    return type_->call(type_->self(*this), operation, argument);
}

}  // namespace engine
