#pragma once
// The settings panel's two volume sliders. A slider position p (above 0, at most 1) becomes the level
// 20·log10(p) dB of the mixer's exposed parameter "Music" or "SFX" and the text "N %" (N the whole percentage),
// and is saved under "Musicvolume" or "SFXvolume" and flushed at once, so the volumes hold across runs. The
// saved positions (0.75 when missing) are applied when the component starts, with or without the panel shown.
//
// The mixer is the world's own (AudioSystem::of), so the scene names no mixer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SettingMananger : public engine::Component {
public:
    static constexpr std::string_view typeName = "SettingMananger";
    static void describe(engine::TypeBuilder<SettingMananger>& type) {
        type.field("MusicSlider", &SettingMananger::MusicSlider)
            .field("SfxSlider", &SettingMananger::SfxSlider)
            .field("musicVolText", &SettingMananger::musicVolText)
            .field("sfxVolText", &SettingMananger::sfxVolText)
            .operation("SetMusicLevel", &SettingMananger::SetMusicLevel)
            .operation("SetSfxLevel", &SettingMananger::SetSfxLevel);
    }

    engine::Handle<engine::Slider> MusicSlider, SfxSlider;  // positions above 0 and at most 1
    engine::Handle<engine::Text> musicVolText, sfxVolText;

    static constexpr float DefaultVolume = 0.75f;

    // Bound to the sliders' value changes: save the position, flush, apply.
    void SetMusicLevel();
    void SetSfxLevel();

    // The level in dB of a slider position.
    static float decibelsOf(float position);

protected:
    void start() override;

private:
    void applyVolumes();
    void save(const engine::Handle<engine::Slider>& slider, std::string_view key);
};

}  // namespace game
