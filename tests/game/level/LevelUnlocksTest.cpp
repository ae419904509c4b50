// Every row of the unlock table: what a won level writes in the progress store for each mode, that a replay
// writes nothing, and that the next belt unlocks when a belt's fourth level is won.

#include "engine/store/ProgressStore.h"
#include "game/level/LevelUnlocks.h"

#include <ostream>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {
namespace {

using Keys = std::map<std::string, int>;

// One row of the table: the store is filled with `before`, the level `won` is passed to the unlock
// function, and the store must then match `after`.
struct UnlockCase {
    // Serves as the suffix of the test's name as well as its printed form, so it must be unique
    // among the rows and hold only letters, digits and underscores.
    const char* name;
    WonLevel won;
    Keys before;
    Keys after;  // every key of interest afterwards; a key not listed must be missing
};
// Must stay in the namespace of UnlockCase, where GoogleTest finds it by argument-dependent
// lookup; otherwise a failing row prints as raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }

// Only these keys are checked after the call. A key that a row names in `after` but that is not
// listed here would be passed over silently, so a new unlock key has to be added here too.
const char* const Watched[] = {"lvlunlock1", "lvlunlock2", "lvlunlock3", "beltunlock", "Deslvlunlock",
                               "Monlvlunlock"};

class LevelUnlocks : public ::testing::TestWithParam<UnlockCase> {};

// Takes one row through fill, call and check. For example, winning belt 1 level 4 with lvlunlock1
// at 4 must leave lvlunlock1 at 5 and beltunlock at 2, while the other four watched keys stay
// missing.
TEST_P(LevelUnlocks, WriteWhatTheWonLevelUnlocks) {
    const UnlockCase& c = GetParam();
    // A new in-memory store for each row, so no row sees keys written by another.
    engine::ProgressStore store(std::make_unique<engine::MemoryBackend>());
    for (const auto& [key, value] : c.before) store.setInt(key, value);
    unlockAfterWin(store, c.won);
    for (const char* key : Watched) {
        SCOPED_TRACE(key);
        const auto expected = c.after.find(key);
        // A missing key is told apart from a stored 0 through hasKey, since a missing one also
        // reads as zero.
        if (expected == c.after.end()) {
            EXPECT_FALSE(store.hasKey(key));
        } else {
            // Stops the row here if the key is missing, so the value below is only compared when
            // it was really stored.
            ASSERT_TRUE(store.hasKey(key));
            EXPECT_EQ(store.getInt(key), expected->second);
        }
    }
}

// WonLevel: mode, belt, level, destruction level, monster level.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelUnlocks,
    ::testing::Values(
        UnlockCase{"AdventureHighestLevelUnlocksTheNext", {0, 1, 1, 0, 0}, {{"lvlunlock1", 1}}, {{"lvlunlock1", 2}}},
        UnlockCase{"AdventureReplayWritesNothing", {0, 1, 2, 0, 0}, {{"lvlunlock1", 4}}, {{"lvlunlock1", 4}}},
        UnlockCase{"AdventureMissingKeyReadsZeroSoLevelOneWritesNothing", {0, 2, 1, 0, 0}, {}, {}},
        UnlockCase{"AdventureOtherBeltsKeyIsLeftAlone",
                   {0, 2, 3, 0, 0},
                   {{"lvlunlock1", 3}, {"lvlunlock2", 3}},
                   {{"lvlunlock1", 3}, {"lvlunlock2", 4}}},
        UnlockCase{"FourthLevelUnlocksTheNextBelt", {0, 1, 4, 0, 0}, {{"lvlunlock1", 4}}, {{"lvlunlock1", 5}, {"beltunlock", 2}}},
        UnlockCase{"FourthLevelLeavesAHigherBeltAlone",
                   {0, 1, 4, 0, 0},
                   {{"lvlunlock1", 4}, {"beltunlock", 3}},
                   {{"lvlunlock1", 5}, {"beltunlock", 3}}},
        UnlockCase{"FourthLevelOfBeltTwoWithBeltTwoUnlocked",
                   {0, 2, 4, 0, 0},
                   {{"lvlunlock2", 4}, {"beltunlock", 2}},
                   {{"lvlunlock2", 5}, {"beltunlock", 3}}},
        UnlockCase{"FifthLevelRaisesTheCounterAndNoBelt",
                   {0, 1, 5, 0, 0},
                   {{"lvlunlock1", 5}, {"beltunlock", 2}},
                   {{"lvlunlock1", 6}, {"beltunlock", 2}}},
        UnlockCase{"ReplayOfTheFourthLevelUnlocksNoBelt", {0, 1, 4, 0, 0}, {{"lvlunlock1", 6}}, {{"lvlunlock1", 6}}},
        UnlockCase{"DestructionHighestLevel",
                   {2, 1, 1, 3, 0},
                   {{"Deslvlunlock", 3}, {"lvlunlock1", 1}},
                   {{"Deslvlunlock", 4}, {"lvlunlock1", 1}}},
        UnlockCase{"DestructionReplay", {2, 0, 0, 1, 0}, {{"Deslvlunlock", 3}}, {{"Deslvlunlock", 3}}},
        UnlockCase{"MonsterHighestLevel",
                   {3, 1, 1, 0, 2},
                   {{"Monlvlunlock", 2}, {"Deslvlunlock", 2}},
                   {{"Monlvlunlock", 3}, {"Deslvlunlock", 2}}},
        UnlockCase{"MonsterReplay", {3, 0, 0, 0, 1}, {{"Monlvlunlock", 2}}, {{"Monlvlunlock", 2}}},
        UnlockCase{"VersusWritesNothing",
                   {1, 1, 1, 1, 1},
                   {{"lvlunlock1", 1}, {"Deslvlunlock", 1}, {"Monlvlunlock", 1}},
                   {{"lvlunlock1", 1}, {"Deslvlunlock", 1}, {"Monlvlunlock", 1}}},
        UnlockCase{"UnknownModeWritesNothing", {7, 1, 1, 1, 1}, {{"lvlunlock1", 1}}, {{"lvlunlock1", 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
