#pragma once
// The few calls from the combat code up to the level, which sits above it (docs/game-layout.md): combat reaches
// the level only through this header, never by including game/level/.
//
// Also the enemies (game/enemy/) reach the level through it. The level fills it in: its manager (GameMangaer) registers as the level flow when it awakes, and raises
// onrespawn (GameMangaer::onrespawn is this event) after a revive. Without a level manager (the sandbox, a
// training corner, most tests) there is no level flow, and the combat code goes on without one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>

namespace game {

// What the combat code asks of the running level.
class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    // The level has ended (won, or lost by the time limit): the fighter no longer walks.
    virtual bool isLevelOver() const = 0;
    // The fighter has fallen: the level counts as failed until a revive.
    virtual void fighterFell() = 0;
    // The fallen fighter's place, where a revive puts the new fighter.
    virtual void markRevivePoint(glm::vec3 position, glm::quat rotation) = 0;
    // Some seconds after the fall: the revive offer, or the fail panel.
    virtual void showrevivepanel() = 0;
    // A unit counted by the level (an enemy, a prop) was destroyed: the progress bar advances.
    virtual void increaseprogress() = 0;
    // The prototype of the fighter the menu chose (its name and portrait for the HUD); nullptr when none.
    virtual const engine::SceneObject* chosenFighterPrototype() const { return nullptr; }
};

// What the enemy registry asks of the layout being fought (its wave system): how many enemies may engage the
// fighter at once.
class IAttackerLimit {
public:
    virtual ~IAttackerLimit() = default;
    virtual int maxAttackers() const = 0;
};

class LevelHooks {
public:
    // The running level's flow; nullptr when there is no level manager, or once it is destroyed.
    static ILevelFlow* level() { return owner_ ? flow_ : nullptr; }

    // The level's manager registers itself; a later manager replaces an earlier one.
    template <class Manager>
        requires std::derived_from<Manager, engine::Component> && std::derived_from<Manager, ILevelFlow>
    static void setLevel(Manager* manager) {
        owner_ = manager;
        flow_ = manager;
    }

    // The running layout's limit of attackers; nullptr when no wave system is there (the registry's default holds).
    static const IAttackerLimit* attackerLimit() { return limitOwner_ ? limit_ : nullptr; }

    // The layout's wave system registers itself when it awakes; a later one replaces an earlier one.
    template <class Waves>
        requires std::derived_from<Waves, engine::Component> && std::derived_from<Waves, IAttackerLimit>
    static void setAttackerLimit(Waves* waves) {
        limitOwner_ = waves;
        limit_ = waves;
    }

    // Raised by a revive once the new fighter is placed. Listeners add themselves when enabled and remove
    // themselves (by owner) when disabled.
    static inline engine::Event<> onrespawn;

private:
    static inline engine::Handle<engine::Component> owner_;  // tests false once the manager is destroyed
    static inline ILevelFlow* flow_ = nullptr;
    static inline engine::Handle<engine::Component> limitOwner_;
    static inline const IAttackerLimit* limit_ = nullptr;
};

}  // namespace game
