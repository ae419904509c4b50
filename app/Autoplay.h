#pragma once
// A bot that plays the fighter as a player with a gamepad and a touch screen would: it looks at the level
// (the fighter, the enemies, the props to smash, the pickups, the panels on screen) and answers with the
// same input events a player makes, pushed into the world's input for the next frame: gamepad 0's left
// stick and buttons (punch X, kick Y, jump A, run right shoulder, defend left shoulder, held) and touches on the
// on-screen controls (the mega combo and special power buttons, which cool down, and the panels' buttons).
// It never deals damage itself, never makes the fighter invulnerable and sees only what is in the scene now.
//
// What it does each frame, in order:
//   - a panel that waits for the player (the objective panel's START, the pause panel's RESUME): press it;
//   - hurt, with a health pack lying about: walk to it;
//   - no weapon, a weapon lying near: walk to it and pick it up (punch while it is in range);
//   - an enemy attacking at close range (seeded chance): from the front, hold defend while the attack lasts,
//     pressing nothing more while a move of its own still runs; from behind, turn to it first;
//   - the nearest live enemy, or in destruction mode the nearest prop to smash: walk (run when far) until it
//     is in reach, then punch and kick in chains, with the mega combo and the special power when their
//     buttons are ready (at once when several enemies crowd in); stuck against something, first step round
//     it (out toward the street's middle, or along the street), then jump, then back off;
//   - nothing to fight: the girl to free once the waves are beaten, coins lying near, else walk into the next
//     wave's boundary.
// A fighter that falls and is revived is a new object: the bot takes it up as it would at its switching on (it
// forgets the old fighter's stuck watch, detours and chain), and a fall it reported is no longer the level's end.
// Its choices draw on its own generator, seeded from the run's random source when it is first switched on,
// so a run with the same seed plays the same way.

#include "engine/core/Handle.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class EnemyActions;
class HealthSystem;
}  // namespace game

namespace app {

class Autoplay {
public:
    // What the bot is doing this frame, for tests and the log.
    enum class Intent { Off, Waiting, PressPanel, FetchHealth, FetchWeapon, Defend, Approach, Attack, Explore, Done };

    // The share of frontal attacks at close range it meets with defend; the rest it takes or trades.
    static constexpr float DefaultBlockChance = 0.85f;

    explicit Autoplay(engine::World& world, float blockChance = DefaultBlockChance)
        : world_(world), blockChance_(blockChance) {}

    // On: plays from the next frame. Off: lets go of every control it holds.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Looks at the frame just played and pushes the input for the next one. Call it once per frame, after
    // the frame.
    void step();

    Intent intent() const { return intent_; }
    static std::string_view intentName(Intent intent);

private:
    struct Fighter;
    struct Target {
        engine::SceneObject* object = nullptr;
        glm::vec3 position{0.0f};
        float distance = 0.0f;
        // Half the target's size along the street and in depth: a prop is struck at its near side, not at its
        // middle, which a fighter standing against a long car can never reach.
        glm::vec2 halfSize{0.0f};
    };

    void releaseTaps();
    void letGo();
    void setHoldingDefend(bool held);
    // Presses the first waiting panel's control it can; which one (its place in the list), or none.
    std::optional<std::size_t> pressWaitingPanel();
    // The waiting panels' controls, looked up by path again only when the interface's part of the tree changed.
    engine::SceneObject* waitingPanelButton(std::size_t index);
    // Takes this frame's live enemies into enemies_.
    void lookAtEnemies();
    bool fetchHealth(const Fighter& fighter);
    bool fetchWeapon(const Fighter& fighter);
    bool defend(const Fighter& fighter);
    void fight(const Fighter& fighter, const Target& target);
    bool explore(const Fighter& fighter);
    void reportEnd(std::string_view how);

    Target nearestEnemy(glm::vec3 from) const;
    Target nearestProp(glm::vec3 from) const;
    int enemiesWithin(glm::vec3 from, float distance) const;
    Target nearestOnLayer(std::string_view layerName, glm::vec3 from) const;
    bool isDestructionMode() const;

    // Steers the stick toward a point; true once within `reachX` in x and `reachZ` in depth.
    bool walkTo(const Fighter& fighter, glm::vec3 point, float reachX, float reachZ);
    void face(const Fighter& fighter, glm::vec3 point);
    void setStick(glm::vec2 stick);
    // Runs while walking far: the run control acts on its press, so it is pressed again whenever the fighter
    // walks without running (after a stop, a hit, an attack).
    void run(const Fighter& fighter, bool far);
    void tapButton(std::string_view button);
    bool tapScreenControl(engine::SceneObject* control);
    engine::SceneObject* specialButton(std::string_view action) const;
    void attack(const Fighter& fighter, const Target& target);
    void watchForBeingStuck(const Fighter& fighter);
    // A fighter it has not played yet (the first, or a revived one): starts afresh with it.
    void takeUp(engine::SceneObject& fighter);

    engine::World& world_;
    float blockChance_;
    // The waiting panels' controls as last found, and the view tree version they were found at (0: not yet).
    static constexpr std::size_t WaitingPanelButtonCount = 2;
    engine::Handle<engine::SceneObject> waitingButtons_[WaitingPanelButtonCount];
    std::uint64_t waitingButtonsFoundAt_ = 0;
    // The live enemies of this frame, in the world's order, looked at once for every decision that needs them.
    struct SeenEnemy {
        engine::SceneObject* object;
        const game::EnemyActions* actions;
        const game::HealthSystem* health;
    };
    std::vector<SeenEnemy> enemies_;
    engine::Random random_;
    bool enabled_ = false;
    bool seeded_ = false;
    Intent intent_ = Intent::Off;

    // The controls it holds (the stick and defend), so it lets go of them exactly.
    glm::vec2 stick_{0.0f};
    double nextRunPress_ = 0.0;
    bool defending_ = false;
    // Buttons and touches pressed last frame, released this frame (a press lasts one frame).
    static constexpr int MaxTaps = 4;
    struct Tap {
        const char* button = nullptr;  // a gamepad button, or nullptr for a touch
        glm::vec2 point{0.0f};
    };
    Tap taps_[MaxTaps];
    int tapCount_ = 0;

    // The fight's rhythm, in game seconds.
    double nextPressTime_ = 0.0;
    double nextSpecialCheck_ = 0.0;
    int chainLeft_ = 0;      // presses left in the current chain
    bool chainKicks_ = false;
    // Defending: the enemy whose attack is being met, and whether this attack is to be blocked at all.
    const engine::SceneObject* attacker_ = nullptr;
    bool blockThisAttack_ = false;
    bool holdPresses_ = false;  // an attack to meet comes while the fighter is in a move: press nothing
    // When the level's play began (the objective panel's START, or the bot's switching on), to report how
    // long it took; and whether the level's end has been reported.
    double playStartTime_ = 0.0;
    bool endReported_ = false;
    bool fallReported_ = false;  // the end reported was the fighter's fall, which a revive takes back
    // The fighter it plays; a handle, so a revived fighter built where the fallen one's memory was is new.
    engine::Handle<engine::SceneObject> played_;
    bool playedAny_ = false;
    // Being stuck: where the fighter stood when it last made progress, and when.
    glm::vec3 lastProgressPosition_{0.0f};
    double lastProgressTime_ = 0.0;
    double lastJumpTime_ = -1.0e9;
    double lastDetourTime_ = -1.0e9;
    double detourUntil_ = 0.0;
    glm::vec2 detourStick_{0.0f};
    unsigned detourCount_ = 0;
    double luringUntil_ = 0.0;
};

}  // namespace app
