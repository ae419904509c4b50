/*
 * Turns a preset into a full set of particle settings by overwriting the defaults, so a field a
 * case leaves out keeps its default.
 */
#include "engine/render/ParticleSettings.h"

namespace engine {

ParticleSettings presetSettings(ParticlePreset preset) {
    ParticleSettings s;
    switch (preset) {
        case ParticlePreset::Custom: break;
        case ParticlePreset::Hit:
            s.count = 14;
            s.speed = 6.0f;
            // Launch speeds run from 2.4 to 6; the spread stays at the default 180 degrees, so
            // sparks fly every way.
            s.speedJitter = 0.6f;
            s.gravity = 4.0f;
            s.drag = 3.0f;
            s.lifetime = 0.35f;
            s.size = 0.12f;
            s.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
            s.endColor = {1.0f, 0.35f, 0.1f, 0.0f};
            break;
        case ParticlePreset::Dust:
            s.count = 10;
            s.speed = 1.2f;
            s.spreadAngle = 80.0f;
            // Negative gravity makes the puff drift upwards.
            s.gravity = -0.3f;
            s.drag = 2.0f;
            s.lifetime = 0.8f;
            s.size = 0.35f;
            s.startColor = {0.74f, 0.68f, 0.6f, 0.7f};
            s.endColor = {0.74f, 0.68f, 0.6f, 0.0f};
            break;
        case ParticlePreset::Confetti:
            s.count = 60;
            s.speed = 7.0f;
            s.spreadAngle = 35.0f;
            s.gravity = 6.0f;
            s.drag = 1.2f;
            s.lifetime = 2.5f;
            // Lifetimes run from 1.5 to 2.5 seconds, so the pieces do not all vanish together.
            s.lifetimeJitter = 0.4f;
            s.size = 0.1f;
            // With randomHue on, only the alphas of these two colours count.
            s.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
            s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
            s.randomHue = true;
            s.square = true;
            break;
    }
    return s;
}

}  // namespace engine
