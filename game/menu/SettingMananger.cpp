/*
 * Restores, applies and saves the two volumes. At start the saved positions go into the sliders;
 * later a change of a slider saves that slider's position. Both paths end in applyVolumes, which
 * reads the sliders and not the store, so a slider must hold its position before that call.
 */
#include "game/menu/SettingMananger.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/Percent.h"
#include "game/progress/ProgressKeys.h"

#include <cmath>
#include <string>

namespace game {

// Position 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB; 0 would give minus infinity, hence
// positions above 0.
float SettingMananger::decibelsOf(float position) { return 20.0f * std::log10(position); }

void SettingMananger::start() {
    const engine::KeyValueStore& store = world().store();
    // Set without notifying, so that restoring a position does not run the bound operation and
    // save it again.
    if (engine::Slider* music = MusicSlider.get())
        music->setValueWithoutNotify(store.getFloat(keys::Musicvolume, DefaultVolume));
    if (engine::Slider* effects = SfxSlider.get())
        effects->setValueWithoutNotify(store.getFloat(keys::SFXvolume, DefaultVolume));
    applyVolumes();
}

void SettingMananger::save(const engine::Handle<engine::Slider>& slider, std::string_view key) {
    const engine::Slider* control = slider.get();
    if (!control) return;
    engine::KeyValueStore& store = world().store();
    store.setFloat(key, control->value());
    // A failed flush is only logged; the caller still applies the new volume.
    if (!store.flush()) engine::log::error(describeOwner(*this) + ": the volume could not be saved");
}

void SettingMananger::SetMusicLevel() {
    save(MusicSlider, keys::Musicvolume);
    applyVolumes();
}

void SettingMananger::SetSfxLevel() {
    save(SfxSlider, keys::SFXvolume);
    applyVolumes();
}

void SettingMananger::applyVolumes() {
    engine::AudioSystem* audio = engine::AudioSystem::of(world());
    // Without a mixer the loop still runs, for the labels.
    if (!audio) engine::log::warning(describeOwner(*this) + ": this run has no mixer; the volumes are only shown");
    struct Channel {
        const engine::Handle<engine::Slider>& slider;
        const engine::Handle<engine::Text>& label;
        std::string_view parameter;
        std::string_view sliderName;
    };
    for (const Channel& channel : {Channel{MusicSlider, musicVolText, "Music", "MusicSlider"},
                                   Channel{SfxSlider, sfxVolText, "SFX", "SfxSlider"}}) {
        const engine::Slider* slider = channel.slider.get();
        if (!slider) {
            engine::log::warning(describeOwner(*this) + ": " + std::string(channel.sliderName) + " is not set");
            // Skips this channel only, so one unset slider does not silence the other's update.
            continue;
        }
        // A parameter the mixer does not expose is logged by the mixer itself; the percentage still shows.
        if (audio) (void)audio->mixer().setFloat(channel.parameter, decibelsOf(slider->value()));
        if (engine::Text* label = channel.label.get())
            label->text = std::to_string(menu::wholePercent(slider->value())) + " %";
    }
}

}  // namespace game
