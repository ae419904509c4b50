#pragma once
// A world for the sound service: its own content folder (sounds written by the test, an optional
// "GameSettings" asset), the audio system over OpenAL Soft's null backend, and captured log lines.

#include "../../engine/audio/AudioTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/progress/AudioPlayer.h"

#include <optional>
#include <string>
#include <vector>

namespace game::testing {

inline AudioItem item(std::string name, float volume, std::vector<std::string> clips, float minTime = 0.0f,
                      bool loop = false) {
    AudioItem entry;
    entry.name = std::move(name);
    entry.volume = volume;
    entry.clip = std::move(clips);
    entry.MinTimeBetweenCall = minTime;
    entry.loop = loop;
    return entry;
}

class AudioServiceTestWorld {
public:
    // `settingsJson` is the "GameSettings" asset's file, or nothing for no asset.
    explicit AudioServiceTestWorld(std::optional<std::string> settingsJson = R"({"type": "GameSettings"})") {
        for (const char* name : {"A", "B", "C"}) content.addClip(name, 0.25);
        content.addClip("Long", 1.0);
        if (settingsJson) content.write("assets/GameSettings.json", *settingsJson);
        engine::registerAudioTypes(world.types());
        registerProgressTypes(world.types());
    }

    // An AudioPlayer object with its own audio source routed to "SFX", set up before it awakes.
    AudioPlayer& makePlayer(std::vector<AudioItem> list, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.createObject("AudioPlayer", parent);
        object.setActive(false);
        auto* source = object.addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->mixerGroup = "SFX";
        auto* player = object.addComponent<AudioPlayer>();
        player->AudioList = std::move(list);
        player->mastermixer = "Music";
        object.setActive(true);
        return *player;
    }

    engine::AudioSource& ownSource(const AudioPlayer& player) {
        return *player.object().getComponent<engine::AudioSource>();
    }

    // Runs frames of `seconds` real time each.
    void run(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.frame(seconds);
    }

    engine::testing::TempContent content;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::testing::LogCapture log;
    engine::World world{content.dir()};
    engine::AudioSystem audio{world, *device};
};

}  // namespace game::testing
