#pragma once
// The "GameSettings" data asset (content/assets/GameSettings.json): game-wide values read by name at run time.
// The audio player takes its music and effects volumes from it; the unit animator its time scale.

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class GameSettings : public engine::Asset {
public:
    static constexpr std::string_view typeName = "GameSettings";
    static void describe(engine::TypeBuilder<GameSettings>& type) {
        type.field("timeScale", &GameSettings::timeScale)
            .field("framerate", &GameSettings::framerate)
            .field("showFPSCounter", &GameSettings::showFPSCounter)
            .field("MusicVolume", &GameSettings::MusicVolume)
            .field("SFXVolume", &GameSettings::SFXVolume);
    }

    // The name the asset is loaded by.
    static constexpr std::string_view assetName = "GameSettings";

    float timeScale = 1.0f;
    int framerate = 60;
    bool showFPSCounter = false;
    float MusicVolume = 0.7f;  // factor on every music entry's volume
    float SFXVolume = 0.9f;    // factor on every effect entry's volume
};

}  // namespace game
