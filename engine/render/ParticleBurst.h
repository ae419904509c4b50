#pragma once
// A burst of particles from its object's position: `Play` launches `settings.count` particles that fly out,
// fall, fade and die. Particles live in world space, so moving the object afterwards does not drag them.
// The simulation runs in the frame update in game time (slow motion slows it), headless too; the renderer
// draws the particles as camera-facing quads.

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/RegisteredList.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleBurst : public Component {
public:
    static constexpr std::string_view typeName = "ParticleBurst";
    static void describe(TypeBuilder<ParticleBurst>& type) {
        type.field("preset", &ParticleBurst::preset)
            .field("settings", &ParticleBurst::settings)
            .field("playOnStart", &ParticleBurst::playOnStart)
            .field("destroyWhenDone", &ParticleBurst::destroyWhenDone)
            .operation("Play", &ParticleBurst::Play);
    }

    // A ready-made look; unless it is custom, its settings replace `settings` when the burst awakes.
    ParticlePreset preset = ParticlePreset::Custom;
    ParticleSettings settings;
    bool playOnStart = true;        // play once when the component starts (an effect prototype's copy)
    bool destroyWhenDone = false;   // remove the object once a played burst has died out

    // Launches a new burst; particles of an earlier one keep flying.
    void Play();

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 startColor;
        float age;
        float lifetime;
    };
    // The living particles.
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's colour now: from its start colour to the end colour over its life.
    glm::vec4 colorOf(const Particle& particle) const;
    // True while any particle lives.
    bool isPlaying() const { return !particles_.empty(); }

    // A cap on living particles per burst component, so a runaway loop cannot eat the frame.
    static constexpr std::size_t MaxParticles = 2000;

protected:
    void awake() override;
    // Joins the render registry's list of bursts while enabled.
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void advance(float seconds);

    std::vector<Particle> particles_;
    Random random_;
    bool played_ = false;
    std::size_t listSlot_ = RegisteredList<ParticleBurst>::NotListed;
};

}  // namespace engine
