/*
 * Launches, moves, ages and colours short-lived particles on the CPU. Waking fixes the settings
 * and seeds the random sequence, so both are ready before a launch on start. Play appends to one
 * shared particle list, which each update steps and prunes; the render registry only lists the
 * component. Once a launch has happened and the list is empty, the object may be destroyed.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A unit vector at most `halfAngle` degrees from `axis`, spread evenly over the cone's cap.
glm::vec3 directionInCone(glm::vec3 axis, float halfAngle, Random& random) {
    const glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    const float cosMax = std::cos(glm::radians(std::clamp(halfAngle, 0.0f, 180.0f)));
    // Equal steps in cosine cover equal areas of a sphere, so drawing the cosine avoids crowding
    // around the axis. A half angle of 60 draws from 0.5 to 1.
    const float cosTheta = random.range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.range(0.0f, glm::two_pi<float>());
    // The helper must not be nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalized.
    const glm::vec3 helper = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, a));
    const glm::vec3 v = glm::cross(a, u);
    return a * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

// A fully bright colour of the given hue (degrees), a little short of full saturation.
glm::vec3 brightHue(float degrees) {
    const glm::vec3 k{5.0f, 3.0f, 1.0f};
    const float saturation = 0.85f;
    glm::vec3 rgb;
    for (int i = 0; i < 3; ++i) {
        // Each channel runs the same curve from its own offset. At 120 degrees n is 1, 5, 3 for
        // red, green, blue, giving 0.15, 1, 0.15: green.
        const float n = std::fmod(k[i] + degrees / 60.0f, 6.0f);
        rgb[i] = 1.0f - saturation * std::clamp(std::min(n, 4.0f - n), 0.0f, 1.0f);
    }
    return rgb;
}

std::uint64_t seedOf(const std::string& path, std::int64_t frame) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same on every platform, unlike std::hash
    for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    return hash ^ static_cast<std::uint64_t>(frame);
}

}  // namespace

void ParticleBurst::awake() {
    // Replaces the whole struct, so single fields set beside a ready-made preset are lost.
    if (preset != ParticlePreset::Custom) settings = presetSettings(preset);
    // Each burst has its own sequence so effects never shift the game's random draws.
    random_.reseed(seedOf(object().path(), world().time().frameCount()));
}

void ParticleBurst::onEnable() { RenderRegistry::of(world()).bursts.add(*this, listSlot_); }

void ParticleBurst::onDisable() {
    // Uses find, not of, so that leaving never creates a registry.
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->bursts.remove(listSlot_);
}

void ParticleBurst::start() {
    if (playOnStart) Play();
}

void ParticleBurst::Play() {
    played_ = true;
    const glm::vec3 origin = transform().position();
    const int count = std::clamp(settings.count, 0, static_cast<int>(MaxParticles));
    // The cap counts particles still flying: with 1990 alive, a burst of 60 adds only 10.
    for (int i = 0; i < count && particles_.size() < MaxParticles; ++i) {
        Particle p;
        p.position = origin;
        const float speed = settings.speed * (1.0f - random_.range(0.0f, std::clamp(settings.speedJitter, 0.0f, 1.0f)));
        p.velocity = directionInCone(settings.direction, settings.spreadAngle, random_) * speed;
        p.startColor = settings.startColor;
        if (settings.randomHue) {
            p.startColor = glm::vec4(brightHue(random_.range(0.0f, 360.0f)), settings.startColor.a);
        }
        p.age = 0.0f;
        p.lifetime = settings.lifetime * (1.0f - random_.range(0.0f, std::clamp(settings.lifetimeJitter, 0.0f, 1.0f)));
        particles_.push_back(p);
    }
}

glm::vec4 ParticleBurst::colorOf(const Particle& particle) const {
    // A lifetime of zero or less counts as finished, which avoids dividing by zero.
    const float t = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    glm::vec4 end = settings.endColor;
    if (settings.randomHue) end = glm::vec4(glm::vec3(particle.startColor), end.a);  // the hue stays, alpha fades
    return glm::mix(particle.startColor, end, t);
}

void ParticleBurst::update() {
    advance(world().time().deltaTime());
    // Without played_, a burst waiting for its first Play would be destroyed at once for having no
    // particles.
    if (played_ && particles_.empty() && destroyWhenDone) world().destroy(object());
}

void ParticleBurst::advance(float seconds) {
    if (seconds <= 0.0f) return;
    // Stops at zero because a long step would otherwise reverse the motion: drag 3 over 0.5
    // seconds gives -0.5.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& p : particles_) {
        p.velocity.y -= settings.gravity * seconds;
        p.velocity *= keep;
        // Moves with the velocity just updated, so gravity and drag already act within this step.
        p.position += p.velocity * seconds;
        p.age += seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
