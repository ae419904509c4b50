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
        // The ranges are what any game could mean: a volume is a factor from silence to full, and a time
        // scale or frame rate outside them would freeze, hang or flood the game.
        type.field("timeScale", &GameSettings::timeScale)
            .range(0, 100)
            .field("framerate", &GameSettings::framerate)
            .range(1, 1000)
            .field("showFPSCounter", &GameSettings::showFPSCounter)
            .field("MusicVolume", &GameSettings::MusicVolume)
            .range(0, 1)
            .field("SFXVolume", &GameSettings::SFXVolume)
            .range(0, 1);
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
