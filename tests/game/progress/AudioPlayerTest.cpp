/*
 * Drives an AudioPlayer through its three ways of playing and checks the result in the audio
 * system's play history, on the sources and in the log. Flat effects share the player's own
 * source, positional effects get objects drawn from a limited set that is reused, and each music
 * call makes a new object. Each test fills the sound table through makePlayer, plays by name, and
 * where time matters lets frames run so that clips end and intervals pass. The history keeps
 * growing within a test, so the expected counts are running totals.
 */
#include "AudioServiceTestWorld.h"

#include "engine/core/Random.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/TimeToLive.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::item;

class AudioPlayerTest : public ::testing::Test {
protected:
    testing::AudioServiceTestWorld env;
    const std::deque<engine::PlayRecord>& plays() const { return env.audio.history(); }
    // Looks at the roots and their direct children and no deeper. Matches come in the order of the
    // scene, and the positional test relies on that to tell its two sounds apart.
    std::vector<engine::SceneObject*> objectsNamed(const std::string& name) const {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* root : env.world.roots()) {
            if (root->name() == name) found.push_back(root);
            for (engine::SceneObject* child : root->children())
                if (child->name() == name) found.push_back(child);
        }
        return found;
    }
};

TEST_F(AudioPlayerTest, AFlatEffectPlaysEveryEntryOfTheNameAndLeavesTheLastOnesVolumeAndLoop) {
    AudioPlayer& player = env.makePlayer({item("Hit", 0.5f, {"A"}), item("Other", 1.0f, {"C"}),
                                          item("Hit", 0.2f, {"B"}, 0.0f, true)});
    player.playSFX("Hit");
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "A");
    EXPECT_EQ(plays()[1].clip, "B");
    for (const auto& play : plays()) {
        EXPECT_EQ(play.object, "/AudioPlayer");
        EXPECT_TRUE(play.oneShot);
        EXPECT_FALSE(play.positional);
    }
    // Each entry is played first and its volume written to the source afterwards, so the second
    // play goes out with 0.5 * 0.9 = 0.45 and the source is left at 0.2 * 0.9 = 0.18.
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.5f * 0.9f);  // the first entry's volume was on the source by then
    const engine::AudioSource& source = env.ownSource(player);
    EXPECT_FLOAT_EQ(source.volume, 0.2f * 0.9f);
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.voices().size(), 2u);  // overlapping on the one source
    EXPECT_EQ(env.log.countContaining("no sfx found"), 0u);
}

TEST_F(AudioPlayerTest, VolumesAreTheEntrysTimesTheSettingsAsset) {
    struct Case {
        const char* name;
        // Empty means that no settings asset exists, and then the entry's volume counts unchanged.
        std::optional<std::string> settings;
        float sfx;
        float music;
    };
    const Case cases[] = {
        {"built-in asset values", R"({"type": "GameSettings"})", 0.9f, 0.7f},
        {"asset values", R"({"type": "GameSettings", "MusicVolume": 0.25, "SFXVolume": 0.5})", 0.5f, 0.25f},
        {"no asset", std::nullopt, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world of its own, because the settings are handed over when the world
        // is built.
        testing::AudioServiceTestWorld world(c.settings);
        AudioPlayer& player = world.makePlayer({item("Hit", 0.8f, {"A"}), item("Music", 0.6f, {"Long"})});
        player.playSFX("Hit");
        // With SFXVolume 0.5 this is 0.8 * 0.5 = 0.4; the music below takes the other factor, 0.6
        // * 0.25 = 0.15.
        EXPECT_FLOAT_EQ(world.ownSource(player).volume, 0.8f * c.sfx);
        player.playSFXAtPosition("Hit", {1, 2, 3});
        EXPECT_FLOAT_EQ(world.audio.history().back().volume, 0.8f * c.sfx);
        player.playMusic("Music");
        // audioSource is the source of the latest music, not the player's own source that the flat
        // effects use.
        EXPECT_FLOAT_EQ(player.audioSource->volume, 0.6f * c.music);
        EXPECT_FLOAT_EQ(world.audio.history().back().volume, 0.6f * c.music);
    }
}

TEST_F(AudioPlayerTest, APositionalEffectIsAnObjectOfItsOwnHiddenWhenTheClipEnds) {
    AudioPlayer& player = env.makePlayer({item("Drop", 0.5f, {"A"}), item("Drop", 1.0f, {"Long"}, 0.0f, true)});
    engine::SceneObject& carrier = env.world.createObject("Carrier");
    carrier.transform().setPosition({10, 0, 0});
    player.playSFXAtPosition("Drop", {4, 5, 6}, &carrier);

    const auto sounds = objectsNamed("Drop");
    ASSERT_EQ(sounds.size(), 2u);
    for (engine::SceneObject* sound : sounds) {
        EXPECT_EQ(sound->parent(), &carrier);
        // The place is in world space: the carrier stands at x = 10, and the sound is still at x =
        // 4.
        EXPECT_EQ(sound->transform().position(), glm::vec3(4, 5, 6));
        const auto* source = sound->getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(source->minDistance, 4.0f);
        EXPECT_EQ(source->mixerGroup, "SFX");  // the own source's group
        EXPECT_TRUE(source->isPlaying());
        // No timer, because these objects are kept for reuse; one would destroy them.
        EXPECT_EQ(sound->getComponent<TimeToLive>(), nullptr);
    }
    EXPECT_TRUE(sounds[1]->getComponent<engine::AudioSource>()->loop);
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_TRUE(plays()[0].positional);

    // The short clip (0.25 s) has played: its object rests out of sight; the looping one plays on.
    env.run(0.1, 4);
    EXPECT_FALSE(sounds[0]->activeSelf());
    EXPECT_TRUE(sounds[1]->activeSelf());
    EXPECT_TRUE(sounds[1]->getComponent<engine::AudioSource>()->isPlaying());

    // The next effect reuses the resting object, moved under its new parent and place.
    player.playSFXAtPosition("Drop", {1, 0, 0}, &player.object());
    EXPECT_EQ(sounds[0]->parent(), &player.object());
    EXPECT_TRUE(sounds[0]->activeSelf());
    EXPECT_EQ(sounds[0]->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(sounds[0]->getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(plays().size(), 4u);
    EXPECT_EQ(plays()[2].object, "/AudioPlayer/Drop");

    player.playSFXAtPosition("Drop", {0, 0, 0});  // without a parent: under the root of the player's object
    // The search starts at the root because the new sound may hang anywhere below it.
    EXPECT_NE(player.object().root().find("Drop"), nullptr);
}

// Counts objects rather than sounds: the scene may grow by KeptPositionalSounds and no further
// once the extra ones have gone. Without the reuse, each effect in a long fight would leave or
// create another object.
TEST_F(AudioPlayerTest, PositionalEffectsReuseTheirKeptObjectsAndOnlyExtraOnesRemoveThemselves) {
    AudioPlayer& player = env.makePlayer({item("Hit", 1.0f, {"A"})});
    const std::size_t before = env.world.objectCount();
    const std::size_t kept = AudioPlayer::KeptPositionalSounds;
    // The <= makes one request more than can be kept, while none of the earlier clips has ended.
    for (std::size_t i = 0; i <= kept; ++i) player.playSFXAtPosition("Hit", {0, 0, 0});  // one more than kept
    EXPECT_EQ(env.world.objectCount(), before + kept + 1);
    std::size_t removing = 0;
    for (engine::SceneObject* sound : objectsNamed("Hit")) removing += sound->getComponent<TimeToLive>() != nullptr;
    // The one that carries the timer is the surplus object; the kept ones have none.
    EXPECT_EQ(removing, 1u);

    // Once they have played, wave after wave of effects makes no new objects.
    for (int wave = 0; wave < 3; ++wave) {
        // 0.4 s outlasts the clip of 0.25 s, so the kept objects are at rest and the surplus one
        // has removed itself.
        env.run(0.1, 4);
        EXPECT_EQ(env.world.objectCount(), before + kept);
        for (std::size_t i = 0; i < kept; ++i) player.playSFXAtPosition("Hit", {0, 0, 0});
        EXPECT_EQ(env.world.objectCount(), before + kept);
    }
    // kept + 1 plays at first and three waves of kept each.
    EXPECT_EQ(plays().size(), 4 * kept + 1);

    // A kept object that went with its parent is replaced by a new one.
    engine::SceneObject& carrier = env.world.createObject("Carrier");
    // Lets the last wave end first, so that the next request takes a kept object under the carrier
    // instead of making a surplus one.
    env.run(0.1, 4);
    player.playSFXAtPosition("Hit", {0, 0, 0}, &carrier);
    env.world.destroy(carrier);
    env.run(0.1, 4);
    // The carrier is gone again and took one kept sound with it, hence one less.
    EXPECT_EQ(env.world.objectCount(), before + kept - 1);
    for (std::size_t i = 0; i < kept; ++i) player.playSFXAtPosition("Hit", {0, 0, 0});
    EXPECT_EQ(env.world.objectCount(), before + kept);
}

// The first entry has an interval of 1 s and the second has none. The first decides for the whole
// request, so the second is silent as well, although it could play by itself.
TEST_F(AudioPlayerTest, APositionalRequestWithinTheIntervalOfTheFirstEntryPlaysNothingAtAll) {
    AudioPlayer& player = env.makePlayer({item("Thankyou", 1.0f, {"A"}, 1.0f), item("Thankyou", 1.0f, {"B"})});
    player.playSFXAtPosition("Thankyou", {0, 0, 0});  // the first play of the run is never held back
    EXPECT_EQ(plays().size(), 2u);
    env.run(0.25, 2);
    const std::size_t objects = env.world.objectCount();
    player.playSFXAtPosition("Thankyou", {0, 0, 0});  // 0.5 s later: the second entry is not tried either
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_EQ(env.world.objectCount(), objects);
    // Being held back is not the same as being unknown: the "no sfx found" message must not
    // appear.
    EXPECT_EQ(env.log.countContaining("Thankyou"), 0u);

    // Four frames of 0.25 s make exactly 1 s, so this also fixes the limit: a request at the full
    // interval plays.
    env.run(0.25, 2);  // 1 s after the first play
    player.playSFXAtPosition("Thankyou", {0, 0, 0});
    EXPECT_EQ(plays().size(), 4u);
}

// At half time scale three frames give 3 * 0.25 * 0.5 = 0.375 s, below the interval of 0.5 s
// though 0.75 s have really passed. The fourth frame reaches exactly 0.5 s.
TEST_F(AudioPlayerTest, TheIntervalCountsGameTime) {
    AudioPlayer& player = env.makePlayer({item("EnemyDeath", 1.0f, {"A"}, 0.5f)});
    player.playSFXAtPosition("EnemyDeath", {0, 0, 0});
    env.world.time().setTimeScale(0.5f);
    env.run(0.25, 3);  // 0.75 s of real time, 0.375 s of game time
    player.playSFXAtPosition("EnemyDeath", {0, 0, 0});
    EXPECT_EQ(plays().size(), 1u);
    env.run(0.25, 1);  // 0.5 s of game time
    player.playSFXAtPosition("EnemyDeath", {0, 0, 0});
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(AudioPlayerTest, EachMusicCallMakesAMusicObjectAndStopmusicStopsOnlyTheNewest) {
    AudioPlayer& player = env.makePlayer({item("Music", 1.0f, {"Long", "A"})});
    player.playMusic("Music");
    // The pointer is taken now because the next call replaces audioSource, and the player then has
    // no hold on the earlier music.
    engine::AudioSource* first = player.audioSource.get();
    player.playMusic("Music");
    engine::AudioSource* second = player.audioSource.get();
    ASSERT_NE(first, second);
    EXPECT_EQ(objectsNamed("Music").size(), 2u);
    for (engine::AudioSource* music : {first, second}) {
        EXPECT_EQ(music->clip, "Long");  // always the first clip
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->mixerGroup, "Music");
    }
    player.stopmusic("Other");  // no such entry: nothing stops
    EXPECT_TRUE(second->isPlaying());
    player.stopmusic("Music");
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    env.run(0.5, 4);
    EXPECT_TRUE(first->isPlaying());  // looping
}

// Unlike the effects, music with an unknown name is no error: the object is made all the same and
// stays silent.
TEST_F(AudioPlayerTest, MusicWithoutAnEntryMakesASilentObjectAndLogsNothing) {
    AudioPlayer& player = env.makePlayer({item("Music", 1.0f, {"Long"})});
    // Drops what the setup may have logged, so the final check sees the music call alone.
    env.log.lines.clear();
    player.playMusic("Menu");
    ASSERT_TRUE(player.audioSource);
    EXPECT_EQ(player.audioSource->object().name(), "Music");
    EXPECT_FALSE(player.audioSource->isPlaying());
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(env.log.lines.empty());
}

// Both ways of playing report the name once each, and the positional one does so without leaving
// an empty object behind.
TEST_F(AudioPlayerTest, AnEffectNameWithoutAnEntryIsLoggedAndPlaysNothing) {
    AudioPlayer& player = env.makePlayer({item("Hit", 1.0f, {"A"})});
    const std::size_t objects = env.world.objectCount();
    player.playSFX("Nope");
    player.playSFXAtPosition("Gone", {0, 0, 0});
    EXPECT_EQ(env.log.countContaining("no sfx found with name: Nope"), 1u);
    EXPECT_EQ(env.log.countContaining("no sfx found with name: Gone"), 1u);
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(env.world.objectCount(), objects);
}

// A second generator with the same seed predicts the picks. This holds as long as each play draws
// exactly one number; another draw from the world's generator would shift the sequence and fail
// the test.
TEST_F(AudioPlayerTest, TheClipIsChosenUniformlyFromTheEntrysClips) {
    AudioPlayer& player = env.makePlayer({item("Punch", 1.0f, {"A", "B", "C"})});
    const char* names[] = {"A", "B", "C"};
    env.world.random().reseed(42);
    engine::Random expected(42);
    for (int i = 0; i < 12; ++i) {
        player.playSFX("Punch");
        // The upper bound is exclusive: range(0, 3) gives 0, 1 or 2, which are the indices of the
        // three names.
        EXPECT_EQ(plays().back().clip, names[expected.range(0, 3)]);
    }
}

// The empty entry is skipped, not treated as the end of the search. Each of the two calls reports
// it once and plays "B" once, hence two and two.
TEST_F(AudioPlayerTest, AnEntryWithoutClipsIsReportedAndTheOthersStillPlay) {
    AudioPlayer& player = env.makePlayer({item("Hit", 1.0f, {}), item("Hit", 1.0f, {"B"})});
    player.playSFX("Hit");
    player.playSFXAtPosition("Hit", {0, 0, 0});
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_EQ(env.log.countContaining("the sound entry \"Hit\" of /AudioPlayer has no clips"), 2u);
}

TEST_F(AudioPlayerTest, ThePlayerWithoutItsOwnSourceIsReported) {
    engine::SceneObject& object = env.world.createObject("Bare");
    auto* player = object.addComponent<AudioPlayer>();
    // The message is there without a frame having run, so the check happens as the component is
    // added to the active object.
    EXPECT_EQ(env.log.countContaining("No AudioSource component found on Bare"), 1u);
    player->AudioList = {item("Hit", 1.0f, {"A"})};
    player->playSFX("Hit");  // nothing to play it on
    EXPECT_TRUE(plays().empty());
}

}  // namespace
}  // namespace game
