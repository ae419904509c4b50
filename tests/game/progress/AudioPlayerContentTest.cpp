// The shipped sound table: the prototype scenes instance has every name the game plays, and every clip it
// names is a sound file that loads.

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/progress/AudioPlayer.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// Opens a world on the game's real content directory instead of a temporary one, so a failure here
// points at the content or at the list of names below. The types are registered in the
// constructor, before a test asks for the prototype, because its components are looked up by type
// name.
class AudioPlayerContentTest : public ::testing::Test {
protected:
    AudioPlayerContentTest() {
        engine::registerAudioTypes(world.types());
        registerProgressTypes(world.types());
    }
    engine::World world{BRAWLER_CONTENT_DIR};
};

TEST_F(AudioPlayerContentTest, TheTableHasEveryNameTheGamePlaysAndEveryClipLoads) {
    const engine::SceneObject& prototype = world.resources().prototype("AudioPlayer");
    const auto* player = prototype.getComponent<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(prototype.getComponent<engine::AudioSource>(), nullptr);

    // A set, because several entries may share a name; the player then plays them all.
    std::set<std::string> names;
    for (const AudioItem& entry : player->AudioList) {
        // Puts the entry's name into the failure messages of the checks below it.
        SCOPED_TRACE(entry.name);
        names.insert(entry.name);
        EXPECT_FALSE(entry.clip.empty());
        for (const std::string& clip : entry.clip)
            EXPECT_NO_THROW(engine::AudioClipCache::require(BRAWLER_CONTENT_DIR, clip));
    }
    // The check runs one way: entries beyond this list are fine. A sound newly played by the game
    // has to be added here by hand to be covered.
    for (const char* played : {"Music", "btnclick", "backclick", "prevornext", "select", "itempur", "Sorrysound",
                               "Power", "Multisound", "Winsound", "StarSound", "Losesound", "Trans", "3", "2", "1",
                               "Fight", "Thankyou", "ButtonStart", "FootStep", "HeavyHit", "DefendHit", "Drop",
                               "EnemyGroundPunchHit", "EnemyDeath"})
        EXPECT_TRUE(names.contains(played)) << played;
}

}  // namespace
}  // namespace game
