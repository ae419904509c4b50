#pragma once
// The look of a particle burst: how many particles, how they fly, how long they live and how they fade.
// Ready-made looks are available by name: "hit" (a spark of a blow), "dust" (a puff at the feet) and
// "confetti" (a celebration).

#include "engine/core/EnumNames.h"
#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>

namespace engine {

struct ParticleSettings {
    static constexpr std::string_view typeName = "ParticleSettings";
    static void describe(TypeBuilder<ParticleSettings>& type) {
        type.field("count", &ParticleSettings::count)
            .field("speed", &ParticleSettings::speed)
            .field("speedJitter", &ParticleSettings::speedJitter)
            .field("direction", &ParticleSettings::direction)
            .field("spreadAngle", &ParticleSettings::spreadAngle)
            .field("gravity", &ParticleSettings::gravity)
            .field("drag", &ParticleSettings::drag)
            .field("lifetime", &ParticleSettings::lifetime)
            .field("lifetimeJitter", &ParticleSettings::lifetimeJitter)
            .field("size", &ParticleSettings::size)
            .field("startColor", &ParticleSettings::startColor)
            .field("endColor", &ParticleSettings::endColor)
            .field("randomHue", &ParticleSettings::randomHue)
            .field("square", &ParticleSettings::square);
    }

    int count = 12;                 // particles per burst
    float speed = 3.0f;             // metres per second at launch
    float speedJitter = 0.5f;       // up to this share of the speed is taken off at random, 0..1
    glm::vec3 direction{0, 1, 0};   // the middle of the cone they fly out in, in world space
    float spreadAngle = 180.0f;     // the cone's half angle in degrees; 180 is every way
    float gravity = 9.81f;          // downward pull, metres per second squared; negative floats upwards
    float drag = 0.0f;              // share of the velocity lost per second
    float lifetime = 0.6f;          // seconds
    float lifetimeJitter = 0.3f;    // up to this share of the lifetime is taken off at random, 0..1
    float size = 0.12f;             // metres across
    glm::vec4 startColor{1.0f};     // sRGB with alpha, at birth
    glm::vec4 endColor{1, 1, 1, 0}; // at death; the colour runs from one to the other over the life
    bool randomHue = false;         // each particle's start colour takes a random bright hue
    bool square = false;            // hard squares (confetti) instead of soft round puffs
};

enum class ParticlePreset { Custom, Hit, Dust, Confetti };

template <>
struct EnumNames<ParticlePreset> {
    static constexpr std::string_view typeName = "ParticlePreset";
    static constexpr EnumEntry<ParticlePreset> entries[] = {{"custom", ParticlePreset::Custom},
                                                            {"hit", ParticlePreset::Hit},
                                                            {"dust", ParticlePreset::Dust},
                                                            {"confetti", ParticlePreset::Confetti}};
};

// The settings of a ready-made look; Custom gives the defaults above.
ParticleSettings presetSettings(ParticlePreset preset);

}  // namespace engine
