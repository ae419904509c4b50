#include "app/Autoplay.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/input/UIButton.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/pickups/HealthPickup.h"
#include "game/pickups/WeaponPickup.h"
#include "game/player/PlayerCombat.h"
#include "game/props/DestructionandFallingController.h"
#include "game/unit/DamageObject.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/IDamagable.h"
#include "game/unit/UnitState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <utility>
#include <string>

namespace app {

// What the bot reads of the fighter each frame.
struct Autoplay::Fighter {
    engine::SceneObject* object = nullptr;
    game::PlayerCombat* combat = nullptr;
    game::HealthSystem* health = nullptr;
    game::UNITSTATE state = game::UNITSTATE::IDLE;
    glm::vec3 position{0.0f};
};

namespace {

// Gamepad 0's buttons as the input manager binds them.
constexpr const char* PunchButton = "x";
constexpr const char* KickButton = "y";
constexpr const char* JumpButton = "a";
constexpr const char* RunButton = "rightshoulder";
constexpr const char* DefendButton = "leftshoulder";
// The touch the bot presses the screen with (0 is the mouse, which a player at the window may be using).
constexpr int Touch = 1;

// The panels' controls that wait for the player; the level is frozen or paused until one is pressed.
constexpr std::string_view WaitingPanelButtons[] = {"/Canvas/ObjectivePanel/Frame/StartButton",
                                                    "/Canvas/PausePanel/Frame/ResumeButton"};
constexpr std::size_t ObjectivePanelButton = 0;

// How the bot fights, in metres and game seconds.
constexpr float AttackReachX = 1.1f;    // in front, within a punch's reach
constexpr float AttackReachZ = 0.35f;   // in depth, well inside the hit box
constexpr float RunBeyond = 6.0f;       // runs toward targets farther than this
constexpr float DefendWithin = 1.8f;    // meets attacks from enemies this close in x ...
constexpr float DefendDepth = 0.8f;     // ... and in depth
constexpr float HurtShare = 0.5f;       // below this share of its hit points it looks for a health pack
constexpr float WeaponNear = 6.0f;      // walks to weapons lying within this distance
constexpr float CoinsNear = 8.0f;       // walks to coins lying within this distance when nothing is to fight
constexpr float SpecialWithin = 2.5f;   // uses the specials on a target this close
constexpr double PressGap = 0.18;       // between presses of a chain: inside the moves, so they are buffered
constexpr double ChainPause = 0.15;     // standing between chains
constexpr double StuckAfter = 1.0;      // without progress while walking, it jumps
constexpr double LureSeconds = 2.0;     // backing off from a target it cannot reach
constexpr double DetourSeconds = 1.2;   // stepping out toward the street's middle round what is in the way
constexpr double SpecialCheckGap = 0.5;
constexpr double RunPressGap = 0.3;     // between presses of run while it does not take

// Calls visit(object) for every live object active in the hierarchy, depth first from the roots.
template <class Visit>
void visitTree(engine::SceneObject& object, Visit& visit) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    visit(object);
    for (engine::SceneObject* child : object.children()) visitTree(*child, visit);
}

template <class Visit>
void forEachActiveObject(const engine::World& world, Visit&& visit) {
    world.forEachRoot([&visit](engine::SceneObject& root) { visitTree(root, visit); });
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// The enabled pickup of type T nearest to `from` on the street's plane and nearer than `within`, with its
// distance; nullptr when there is none.
template <class T>
std::pair<const T*, float> nearestEnabled(const engine::World& world, glm::vec3 from, float within) {
    const T* nearest = nullptr;
    float nearestDistance = within;
    forEachActiveObject(world, [&](engine::SceneObject& object) {
        const auto* pickup = object.getComponent<T>();
        if (!pickup || !pickup->enabled()) return;
        const float distance = glm::length(flat(object.transform().position() - from));
        if (distance < nearestDistance) {
            nearest = pickup;
            nearestDistance = distance;
        }
    });
    return {nearest, nearestDistance};
}

}  // namespace

std::string_view Autoplay::intentName(Intent intent) {
    switch (intent) {
    case Intent::Off: return "off";
    case Intent::Waiting: return "waiting";
    case Intent::PressPanel: return "press panel";
    case Intent::FetchHealth: return "fetch health";
    case Intent::FetchWeapon: return "fetch weapon";
    case Intent::Defend: return "defend";
    case Intent::Approach: return "approach";
    case Intent::Attack: return "attack";
    case Intent::Explore: return "explore";
    case Intent::Done: return "done";
    }
    return "?";
}

void Autoplay::setEnabled(bool on) {
    if (on && !seeded_) {
        // One draw from the run's random source, at the moment the bot is first switched on, so a run with
        // the same seed and the same script plays the same way, and a run without the bot draws nothing.
        random_.reseed(world_.random().next());
        seeded_ = true;
    }
    if (!on && enabled_) letGo();
    if (on && !enabled_) {
        playStartTime_ = world_.time().time();
        endReported_ = false;
        fallReported_ = false;
    }
    enabled_ = on;
    intent_ = on ? Intent::Waiting : Intent::Off;
}

void Autoplay::step() {
    releaseTaps();
    if (!enabled_) return;
    if (const std::optional<std::size_t> pressed = pressWaitingPanel()) {
        if (*pressed == ObjectivePanelButton && intent_ != Intent::PressPanel) {
            // A level starts frozen until START: its play, and its report, begin here.
            playStartTime_ = world_.time().time();
            endReported_ = false;
            fallReported_ = false;
        }
        intent_ = Intent::PressPanel;
        return;
    }
    const game::GameMangaer* manager = game::GameMangaer::instance.get();
    if (manager && manager->isgamecompleted) {
        letGo();
        const game::EnemyWaveSystem* waves = game::EnemyWaveSystem::instance.get();
        reportEnd(waves && waves->istimelimitlevel && waves->timefinish ? "lost: the time ran out" : "won");
        intent_ = Intent::Done;
        return;
    }
    Fighter fighter;
    world_.forEachWithTag("Player", [&fighter](engine::SceneObject& object) {
        if (fighter.object || object.isDestroyPending()) return;
        auto* combat = object.getComponent<game::PlayerCombat>();
        if (!combat) return;
        fighter.object = &object;
        fighter.combat = combat;
    });
    if (fighter.object && fighter.combat->isDead && !endReported_) {
        reportEnd("lost: the fighter is down");
        fallReported_ = true;
    }
    if (!fighter.object || fighter.combat->isDead || world_.time().timeScale() == 0.0f) {
        letGo();
        intent_ = Intent::Waiting;
        return;
    }
    if (played_.get() != fighter.object) takeUp(*fighter.object);
    fighter.health = fighter.object->getComponent<game::HealthSystem>();
    if (auto* state = fighter.object->getComponent<game::UnitState>()) fighter.state = state->currentState;
    fighter.position = fighter.object->transform().position();

    lookAtEnemies();
    if (defend(fighter)) {
        intent_ = Intent::Defend;
        return;
    }
    if (fetchHealth(fighter)) {
        intent_ = Intent::FetchHealth;
        return;
    }
    if (fetchWeapon(fighter)) {
        intent_ = Intent::FetchWeapon;
        return;
    }
    Target target = nearestEnemy(fighter.position);
    if (!target.object && isDestructionMode()) target = nearestProp(fighter.position);
    if (target.object) {
        fight(fighter, target);
        return;
    }
    intent_ = explore(fighter) ? Intent::Explore : Intent::Waiting;
}

void Autoplay::takeUp(engine::SceneObject& fighter) {
    const bool first = !playedAny_;
    played_ = &fighter;
    playedAny_ = true;
    if (fallReported_) {
        // Revived (the bot may have been switched on while the fighter lay): the level goes on, and its real end
        // is reported when it comes.
        endReported_ = false;
        fallReported_ = false;
    }
    if (first) return;  // nothing of another fighter to forget
    const double now = world_.time().time();
    lastProgressPosition_ = fighter.transform().position();
    lastProgressTime_ = now;
    lastJumpTime_ = lastDetourTime_ = -1.0e9;
    detourUntil_ = luringUntil_ = 0.0;
    detourCount_ = 0;
    chainLeft_ = 0;
    attacker_ = nullptr;
    blockThisAttack_ = holdPresses_ = false;
}

// One line a driver can read: how the level ended for the bot and the game time it played.
void Autoplay::reportEnd(std::string_view how) {
    if (endReported_) return;
    endReported_ = true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", world_.time().time() - playStartTime_);
    engine::log::info("autoplay: the level is " + std::string(how) + " after " + seconds + " s of game time");
}

// --- what the bot looks for ---

void Autoplay::lookAtEnemies() {
    enemies_.clear();  // keeps its room: no allocation once the largest fight has been seen
    world_.forEachWithTag("Enemy", [this](engine::SceneObject& object) {
        if (object.isDestroyPending()) return;
        const auto* actions = object.getComponent<game::EnemyActions>();
        if (!actions || actions->isDead) return;
        enemies_.push_back({&object, actions, object.getComponent<game::HealthSystem>()});
    });
}

Autoplay::Target Autoplay::nearestEnemy(glm::vec3 from) const {
    Target best;
    best.distance = std::numeric_limits<float>::max();
    for (const SeenEnemy& enemy : enemies_) {
        if (enemy.health && enemy.health->isDead()) continue;
        const glm::vec3 position = enemy.object->transform().position();
        const float distance = glm::length(flat(position - from));
        if (distance < best.distance) best = {enemy.object, position, distance};
    }
    return best;
}

int Autoplay::enemiesWithin(glm::vec3 from, float distance) const {
    int count = 0;
    for (const SeenEnemy& enemy : enemies_)
        if (glm::length(flat(enemy.object->transform().position() - from)) <= distance) ++count;
    return count;
}

Autoplay::Target Autoplay::nearestProp(glm::vec3 from) const {
    const int layer = world_.layers().nameToLayer("DestroyableObject");
    Target best;
    best.distance = std::numeric_limits<float>::max();
    forEachActiveObject(world_, [&](engine::SceneObject& object) {
        // A prop to smash: one on the props' layer that takes hits, or a shattering prop that is still whole
        // (the street's props stand on the default layer).
        const auto* shattering = object.getComponent<game::DestructionandFallingController>();
        if (shattering && (shattering->timesShattered > 0 || shattering->fallingobject)) return;
        if (!shattering && (object.layer() != layer || !object.getComponent<game::IDamagable<game::DamageObject>>()))
            return;
        const auto* health = object.getComponent<game::HealthSystem>();
        if (health && health->isDead()) return;
        const auto* collider = object.getComponent<engine::Collider>();
        const engine::Bounds bounds = collider ? collider->bounds() : engine::Bounds{object.transform().position(), {}};
        const glm::vec3 position = {bounds.center.x, object.transform().position().y, bounds.center.z};
        const float distance = glm::length(flat(position - from));
        if (distance < best.distance) best = {&object, position, distance, {bounds.extents.x, bounds.extents.z}};
    });
    return best;
}

bool Autoplay::isDestructionMode() const { return world_.store().getInt("ModetoPlay", 0) == 2; }

// --- the decisions ---

engine::SceneObject* Autoplay::waitingPanelButton(std::size_t index) {
    // A control found by path stays the one found while nothing in or around the interface's canvases joins,
    // leaves or moves; the controls are looked at every frame, so they are not looked up every frame.
    static_assert(std::size(WaitingPanelButtons) == WaitingPanelButtonCount);
    if (waitingButtonsFoundAt_ != world_.viewTreeVersion()) {
        waitingButtonsFoundAt_ = world_.viewTreeVersion();
        for (std::size_t i = 0; i < std::size(WaitingPanelButtons); ++i)
            waitingButtons_[i] = world_.find(WaitingPanelButtons[i]);
    }
    return waitingButtons_[index].get();
}

std::optional<std::size_t> Autoplay::pressWaitingPanel() {
    for (std::size_t i = 0; i < std::size(WaitingPanelButtons); ++i) {
        engine::SceneObject* button = waitingPanelButton(i);
        if (button && button->activeInHierarchy() && tapScreenControl(button)) {
            letGo();
            return i;
        }
    }
    return std::nullopt;
}

bool Autoplay::fetchHealth(const Fighter& fighter) {
    if (!fighter.health || fighter.health->MaxHp <= 0.0f ||
        fighter.health->CurrentHp >= HurtShare * fighter.health->MaxHp)
        return false;
    const auto [nearest, nearestDistance] =
        nearestEnabled<game::HealthPickup>(world_, fighter.position, std::numeric_limits<float>::max());
    if (!nearest) return false;
    setHoldingDefend(false);
    // The pack is taken by walking over it.
    walkTo(fighter, nearest->object().transform().position(), 0.3f, 0.3f);
    run(fighter, nearestDistance > RunBeyond);
    watchForBeingStuck(fighter);
    return true;
}

bool Autoplay::fetchWeapon(const Fighter& fighter) {
    if (fighter.combat->currentWeapon) return false;
    if (fighter.combat->itemInRange) {
        // In range of a pickup: the punch picks it up.
        letGo();
        if (world_.time().time() >= nextPressTime_) {
            tapButton(PunchButton);
            nextPressTime_ = world_.time().time() + ChainPause;
        }
        return true;
    }
    const game::WeaponPickup* nearest = nearestEnabled<game::WeaponPickup>(world_, fighter.position, WeaponNear).first;
    if (!nearest) return false;
    setHoldingDefend(false);
    walkTo(fighter, nearest->object().transform().position(), 0.3f, 0.3f);
    watchForBeingStuck(fighter);
    return true;
}

bool Autoplay::defend(const Fighter& fighter) {
    // An attack from the front is met at once; one from behind, as a player would, by turning to it first
    // (a block only holds facing the attacker).
    const engine::SceneObject* threat = nullptr;
    bool behind = false;
    const bool facesPlusX = fighter.combat->currentDirection == game::DIRECTION::Left;  // Left is +x
    for (const SeenEnemy& enemy : enemies_) {
        if (threat && !behind) break;
        if (enemy.actions->enemyState != game::UNITSTATE::ATTACK) continue;
        const glm::vec3 offset = enemy.object->transform().position() - fighter.position;
        if (std::abs(offset.x) > DefendWithin || std::abs(offset.z) > DefendDepth) continue;
        const bool fromBehind = (offset.x > 0.0f) != facesPlusX;
        if (threat && fromBehind) continue;
        threat = enemy.object;
        behind = fromBehind;
    }
    if (threat != attacker_) {
        // A new attack: decide once whether to meet it.
        attacker_ = threat;
        blockThisAttack_ = threat && (random_.value() < blockChance_ || blockChance_ >= 1.0f);
    }
    const bool canDefend = fighter.state == game::UNITSTATE::IDLE || fighter.state == game::UNITSTATE::WALK ||
                           fighter.state == game::UNITSTATE::RUN || fighter.state == game::UNITSTATE::DEFEND;
    // An attack to meet while the fighter is still in a move of its own: no more presses, so that the move
    // ends and the block can come up (a chain pressed on would take the hit).
    holdPresses_ = threat && blockThisAttack_ && !canDefend && !behind;
    if (!threat || !blockThisAttack_ || !canDefend) {
        setHoldingDefend(false);
        return false;
    }
    if (behind) {
        setHoldingDefend(false);
        face(fighter, threat->transform().position());
        return true;
    }
    setStick(glm::vec2(0.0f));
    setHoldingDefend(true);
    return true;
}

void Autoplay::fight(const Fighter& fighter, const Target& target) {
    setHoldingDefend(false);
    const glm::vec3 offset = target.position - fighter.position;
    // How far the target's near side is, in x and in depth.
    const glm::vec2 gap{std::max(std::abs(offset.x) - target.halfSize.x, 0.0f),
                        std::max(std::abs(offset.z) - target.halfSize.y, 0.0f)};
    const bool inReach = gap.x <= AttackReachX && gap.y <= AttackReachZ;
    if (world_.time().time() < luringUntil_) {
        // A target it could not reach (beyond a wall, keeping its distance): back off so it comes out.
        intent_ = Intent::Approach;
        setStick(glm::vec2(offset.x > 0.0f ? 1.0f : -1.0f, 0.0f));
        return;
    }
    if (!inReach) {
        intent_ = Intent::Approach;
        // Within reach in x already, it only steps in depth: pushing on toward a wall would hold it still.
        walkTo(fighter, target.position, target.halfSize.x + 0.8f * AttackReachX,
               target.halfSize.y + 0.6f * AttackReachZ);
        run(fighter, target.distance > RunBeyond);
        watchForBeingStuck(fighter);
        chainLeft_ = 0;
        return;
    }
    intent_ = Intent::Attack;
    face(fighter, target.position);
    attack(fighter, target);
}

void Autoplay::attack(const Fighter& fighter, const Target& target) {
    const double now = world_.time().time();
    lastProgressPosition_ = fighter.position;
    lastProgressTime_ = now;
    if (now >= nextSpecialCheck_ && target.distance <= SpecialWithin && fighter.state == game::UNITSTATE::IDLE) {
        nextSpecialCheck_ = now + SpecialCheckGap;
        // The strongest attacks when their buttons have cooled down, as a player would tap them: now and then
        // against one enemy, at once when several crowd in (the power freezes every one it touches).
        const bool crowded = enemiesWithin(fighter.position, SpecialWithin) >= 2;
        for (std::string_view action : {std::string_view("MEGACOMBO"), std::string_view("SpecialPower")}) {
            if ((crowded || random_.value() < 0.5f) && tapScreenControl(specialButton(action))) {
                nextPressTime_ = now + ChainPause;
                return;
            }
        }
    }
    if (holdPresses_) {
        chainLeft_ = 0;
        return;
    }
    if (chainLeft_ == 0) {
        // A new chain only once the last one has ended, and a breath later: a chain pressed into the moves of
        // the last would run on without end, and only a fighter standing can defend.
        if (fighter.state != game::UNITSTATE::IDLE) {
            nextPressTime_ = now + ChainPause;
            return;
        }
        if (now < nextPressTime_) return;
        chainKicks_ = random_.value() < 0.35f;
        chainLeft_ = random_.range(2, 5);
    }
    if (now < nextPressTime_) return;
    tapButton(chainKicks_ ? KickButton : PunchButton);
    --chainLeft_;
    nextPressTime_ = now + PressGap;
}

// The nearest live object on the named layer, or none.
Autoplay::Target Autoplay::nearestOnLayer(std::string_view layerName, glm::vec3 from) const {
    const int layer = world_.layers().nameToLayer(layerName);
    Target best;
    best.distance = std::numeric_limits<float>::max();
    forEachActiveObject(world_, [&](engine::SceneObject& object) {
        if (object.layer() != layer) return;
        const glm::vec3 position = object.transform().position();
        const float distance = glm::length(flat(position - from));
        if (distance < best.distance) best = {&object, position, distance};
    });
    return best;
}

bool Autoplay::explore(const Fighter& fighter) {
    setHoldingDefend(false);
    const game::EnemyWaveSystem* waves = game::EnemyWaveSystem::instance.get();
    // The girl to free once the waves are beaten, then coins lying near: both are taken by touching them.
    Target goal;
    if (waves && waves->Girlmission && waves->obj0 && !waves->Girlisfree) goal = nearestOnLayer("Girl", fighter.position);
    if (!goal.object) {
        goal = nearestOnLayer("Coin", fighter.position);
        if (goal.distance > CoinsNear) goal.object = nullptr;
    }
    if (goal.object) {
        walkTo(fighter, goal.position, 0.2f, 0.2f);
        run(fighter, goal.distance > RunBeyond);
        watchForBeingStuck(fighter);
        return true;
    }
    if (!waves || waves->currentWave < 0 || waves->currentWave >= static_cast<int>(waves->EnemyWaves.size())) {
        letGo();
        return false;
    }
    const engine::BoxCollider* area = waves->EnemyWaves[static_cast<std::size_t>(waves->currentWave)].AreaCollider.get();
    if (!area) {
        letGo();
        return false;
    }
    const engine::Bounds bounds = area->bounds();
    // Inside the boundary: the wave is released, and its enemies will come into sight.
    if (walkTo(fighter, bounds.center, std::max(0.5f, bounds.extents.x * 0.5f), std::max(0.5f, bounds.extents.z))) {
        letGo();
        return false;
    }
    run(fighter, glm::length(flat(bounds.center - fighter.position)) > RunBeyond);
    watchForBeingStuck(fighter);
    return true;
}

// --- the controls ---

bool Autoplay::walkTo(const Fighter& fighter, glm::vec3 point, float reachX, float reachZ) {
    const glm::vec3 offset = point - fighter.position;
    glm::vec2 stick{0.0f};
    // The stick's x runs to the screen's right, which is world -x; its y runs away from the camera, world -z.
    if (std::abs(offset.x) > reachX) stick.x = offset.x > 0.0f ? -1.0f : 1.0f;
    if (std::abs(offset.z) > reachZ) stick.y = std::clamp(-offset.z, -1.0f, 1.0f);
    if (world_.time().time() < detourUntil_ && stick != glm::vec2(0.0f)) stick = detourStick_;
    setStick(stick);
    return stick == glm::vec2(0.0f);
}

void Autoplay::face(const Fighter& fighter, glm::vec3 point) {
    const bool wantsPlusX = point.x > fighter.position.x;
    const bool facesPlusX = fighter.combat->currentDirection == game::DIRECTION::Left;
    // A touch of the stick turns the fighter; the next frame lets it go again.
    setStick(wantsPlusX == facesPlusX ? glm::vec2(0.0f) : glm::vec2(wantsPlusX ? -1.0f : 1.0f, 0.0f));
}

void Autoplay::watchForBeingStuck(const Fighter& fighter) {
    const double now = world_.time().time();
    if (glm::length(flat(fighter.position - lastProgressPosition_)) > 0.3f) {
        lastProgressPosition_ = fighter.position;
        lastProgressTime_ = now;
        return;
    }
    if (now - lastProgressTime_ > StuckAfter) {
        // First a step round what is in the way, then a jump over it; stuck again soon after each, it backs off
        // for a while. Only a fighter free to move is stuck (not one being hit, landing or picking up).
        const bool free = fighter.state == game::UNITSTATE::IDLE || fighter.state == game::UNITSTATE::WALK ||
                          fighter.state == game::UNITSTATE::RUN;
        if (free && stick_ != glm::vec2(0.0f) && now - lastDetourTime_ >= 3.0 * StuckAfter) {
            // Blocked going along the street: out toward its middle while going on, then, stuck again, back the
            // other way and round, and so on (a pocket behind a dumpster opens to one side only). Blocked going
            // in depth (behind a crate): along the street, one way and then the other.
            static constexpr glm::vec2 Turns[] = {{1.0f, 1.0f}, {-1.0f, 0.0f}, {-1.0f, 1.0f}, {1.0f, 0.0f}};
            const glm::vec2 turn = Turns[detourCount_++ % std::size(Turns)];
            if (std::abs(stick_.x) >= std::abs(stick_.y)) {
                const float middle = fighter.position.z < 0.0f ? -1.0f : 1.0f;  // the stick's y toward z = 0
                detourStick_ = {stick_.x * turn.x, middle * turn.y};
            } else {
                detourStick_ = {turn.x, 0.0f};
            }
            detourUntil_ = now + DetourSeconds;
            lastDetourTime_ = now;
        } else if (now - lastJumpTime_ < 3.0 * StuckAfter) {
            luringUntil_ = now + LureSeconds;
        } else if (free) {
            tapButton(JumpButton);
            lastJumpTime_ = now;
        }
        lastProgressTime_ = now;
    }
}

void Autoplay::setStick(glm::vec2 stick) {
    if (stick == stick_) return;
    stick_ = stick;
    engine::GamepadState& pad = world_.input().gamepad(0);
    pad.connected = true;
    pad.leftStick = stick;
}

void Autoplay::run(const Fighter& fighter, bool far) {
    const double now = world_.time().time();
    if (!far || stick_.x == 0.0f || fighter.state == game::UNITSTATE::RUN || now < nextRunPress_) return;
    tapButton(RunButton);
    nextRunPress_ = now + RunPressGap;
}

void Autoplay::setHoldingDefend(bool held) {
    if (defending_ == held) return;
    defending_ = held;
    world_.input().gamepad(0).connected = true;
    world_.input().gamepadButton(0, DefendButton, held);
}

void Autoplay::tapButton(std::string_view button) {
    if (tapCount_ == MaxTaps) return;
    for (const char* name : {PunchButton, KickButton, JumpButton, RunButton}) {
        if (button != name) continue;
        world_.input().gamepad(0).connected = true;
        world_.input().gamepadButton(0, name, true);
        taps_[tapCount_++] = {name, {}};
    }
}

bool Autoplay::tapScreenControl(engine::SceneObject* control) {
    engine::UiSystem* ui = engine::UiSystem::of(world_);
    if (!control || !ui || tapCount_ == MaxTaps) return false;
    for (int i = 0; i < tapCount_; ++i)
        if (!taps_[i].button) return false;  // one touch at a time
    const engine::PressCheck check = ui->checkPressable(*control);
    if (!check.pressable) return false;
    world_.input().pointer({Touch, engine::PointerPhase::Down, check.point});
    taps_[tapCount_++] = {nullptr, check.point};
    return true;
}

engine::SceneObject* Autoplay::specialButton(std::string_view action) const {
    engine::SceneObject* found = nullptr;
    forEachActiveObject(world_, [&](engine::SceneObject& object) {
        const auto* button = object.getComponent<game::UIButton>();
        if (!found && button && button->actionDown == action) found = &object;
    });
    return found;
}

void Autoplay::releaseTaps() {
    for (int i = 0; i < tapCount_; ++i) {
        if (taps_[i].button) world_.input().gamepadButton(0, taps_[i].button, false);
        else world_.input().pointer({Touch, engine::PointerPhase::Up, taps_[i].point});
    }
    tapCount_ = 0;
}

void Autoplay::letGo() {
    setStick(glm::vec2(0.0f));
    setHoldingDefend(false);
}

}  // namespace app
