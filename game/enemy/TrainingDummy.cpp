/*
 * Counts the hits on a practice target and swings its model in a sine that dies away. awake
 * settles which object wobbles and stores its resting rotation, on which each later swing is
 * built. Hit then starts the wobble routine, which asks tiltAt for the angle every frame. Apart
 * from that, update measures the distance to the nearest player.
 */
#include "game/enemy/TrainingDummy.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/GlobalAudioPlayer.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {
namespace {
constexpr glm::vec3 AxisZ{0.0f, 0.0f, 1.0f};

void putOnLayer(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (engine::SceneObject* child : object.children()) putOnLayer(*child, layer);
}
}  // namespace

void TrainingDummy::awake() {
    if (!model) model = object().children().empty() ? &object() : object().children().front();
    // Taken before any wobble; a rotation read in mid-swing would become the new resting pose.
    restRotation_ = model->transform().localRotation;
    if (!joinEnemyLayer) return;
    const int enemyLayer = world().layers().nameToLayer("Enemy");
    if (enemyLayer < 0) {
        engine::log::error("TrainingDummy " + object().path() + ": no layer is named \"Enemy\"; attacks will not find it");
        return;
    }
    putOnLayer(object(), enemyLayer);
    object().setTag("Enemy");
}

void TrainingDummy::update() {
    const glm::vec3 here = transform().position();
    // Here -1 also means that no player has been measured yet, so the first one found is taken
    // whatever its distance.
    playerDistance = -1.0f;
    world().forEachWithTag("Player", [&](engine::SceneObject& player) {
        glm::vec3 offset = player.transform().position() - here;
        offset.y = 0.0f;
        const float distance = glm::length(offset);
        if (playerDistance < 0.0f || distance < playerDistance) playerDistance = distance;
    });
}

void TrainingDummy::Hit(DamageObject d) {
    hitCount += 1;
    lastDamage = d.damage;
    GlobalAudioPlayer::PlaySFXAtPosition(hitSound, transform().position());

    // Swing away from the attacker: an attacker at larger x tips the dummy towards smaller x.
    const engine::SceneObject* attacker = d.inflictor.get();
    const float awaySign =
        attacker && attacker->transform().position().x > transform().position().x ? -1.0f : 1.0f;
    // Two wobbles at once would both write the model's rotation, so the old one is stopped and the
    // model set back first.
    if (wobbling_ != 0) stopRoutine(wobbling_);
    if (model) model->transform().localRotation = restRotation_;
    wobbling_ = startRoutine(wobble(awaySign));
}

void TrainingDummy::ResetCount() {
    hitCount = 0;
    lastDamage = 0.0f;
}

// With the default 12 degrees, 0.5 seconds and 3 swings, and awaySign 1, the tilt is about -10 at
// 0.083 seconds, 6 at 0.25 and -2 at 0.417. The first test also keeps a wobbleTime of 0 out of the
// division.
float TrainingDummy::tiltAt(float seconds, float awaySign) const {
    if (wobbleTime <= 0.0f || seconds <= 0.0f || seconds >= wobbleTime) return 0.0f;
    const float progress = seconds / wobbleTime;
    const float swings = static_cast<float>(std::max(wobbleSwings, 1));
    // A sine of whole half-waves, so it starts and ends at rest, shrinking as it goes. A tilt towards +x is a
    // negative turn about z.
    return -awaySign * wobbleAngle * (1.0f - progress) * std::sin(progress * swings * glm::pi<float>());
}

engine::Routine TrainingDummy::wobble(float awaySign) {
    float elapsed = 0.0f;
    while (model && elapsed < wobbleTime) {
        const float tilt = tiltAt(elapsed, awaySign);
        // Starts from the resting rotation each frame, so the tilts do not add up.
        model->transform().localRotation = restRotation_ * glm::angleAxis(glm::radians(tilt), AxisZ);
        co_await engine::nextFrame();
        elapsed += world().time().deltaTime();
    }
    if (model) model->transform().localRotation = restRotation_;
    // Tells the next Hit that there is no routine to stop.
    wobbling_ = 0;
}

}  // namespace game
