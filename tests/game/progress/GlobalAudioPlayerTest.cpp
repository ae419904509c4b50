/*
 * Checks the static sound calls that forward to whichever AudioPlayer awoke last. The tests read
 * the audio system's play history to see which clip was started and on which object. The player is
 * held in a static handle that empties when its object is destroyed, after which the calls do
 * nothing.
 */
#include "AudioServiceTestWorld.h"

#include "game/progress/GlobalAudioPlayer.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::item;

TEST(GlobalAudioPlayerTest, CallsGoToTheNewestPlayer) {
    testing::AudioServiceTestWorld env;
    AudioPlayer& first = env.makePlayer({item("Hit", 1.0f, {"A"})});
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), &first);
    AudioPlayer& second = env.makePlayer({item("Hit", 1.0f, {"B"})});
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), &second);

    engine::SceneObject& parent = env.world.createObject("Parent");
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {1, 0, 0});
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {2, 0, 0}, &parent);
    GlobalAudioPlayer::PlayMusic("Hit");
    GlobalAudioPlayer::stopmusic("Hit");
    const auto& plays = env.audio.history();
    // Five calls but four plays: stopmusic starts nothing. Clip "B" belongs to the second player
    // only.
    ASSERT_EQ(plays.size(), 4u);
    for (const auto& play : plays) EXPECT_EQ(play.clip, "B");
    // A positioned sound gets its own object, placed under the player unless a parent is given.
    EXPECT_EQ(plays[1].object, "/AudioPlayer/Hit");
    EXPECT_EQ(plays[2].object, "/Parent/Hit");
    EXPECT_FALSE(second.audioSource->isPlaying());
}

TEST(GlobalAudioPlayerTest, TheEmptyNameAndAMissingPlayerDoNothing) {
    testing::AudioServiceTestWorld env;
    // An entry with an empty name exists, so the silence below comes from the name check and not
    // from a failed lookup.
    AudioPlayer& player = env.makePlayer({item("", 1.0f, {"A"})});
    const std::size_t objects = env.world.objectCount();
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0});
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0}, &player.object());
    EXPECT_TRUE(env.audio.history().empty());
    EXPECT_EQ(env.world.objectCount(), objects);
    GlobalAudioPlayer::PlayMusic("");  // music does not check the name: the entry named "" plays
    EXPECT_EQ(env.audio.history().size(), 1u);

    env.world.destroy(player.object());
    // The destroyed player's handle is empty once a frame has run.
    env.run(0.1);
    EXPECT_FALSE(GlobalAudioPlayer::audioPlayer);
    env.log.lines.clear();
    const std::size_t left = env.world.objectCount();
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {0, 0, 0});
    GlobalAudioPlayer::PlayMusic("Hit");
    GlobalAudioPlayer::stopmusic("Hit");
    EXPECT_EQ(env.world.objectCount(), left);
    EXPECT_TRUE(env.log.lines.empty());
    // The one play is the earlier music; the calls without a player added none.
    EXPECT_EQ(env.audio.history().size(), 1u);
}

}  // namespace
}  // namespace game
