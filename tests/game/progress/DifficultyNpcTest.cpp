/*
 * Checks how the chosen belt and level become one signed difficulty index, and how that index
 * scales a unit's health, damage and speed. The inputs are static selection fields shared by the
 * whole process, so the fixture resets them before and after each test.
 */
#include "game/progress/DifficultyNpc.h"
#include "game/progress/Selections.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class DifficultyNpcTest : public ::testing::Test {
protected:
    void SetUp() override { selections::resetAll(); }
    void TearDown() override { selections::resetAll(); }
};

TEST_F(DifficultyNpcTest, LevelIndexAndFivePercentPerIndex) {
    struct Case {
        int belt, level, index;
        float hitPoints;  // a 20-point unit after the increase
    };
    // The index is (belt - 1) * 5 + level, so belt 2 level 3 gives 8. At 5 % each that is 40 % of
    // 20, or 8 more points: 28. With both at 0 the index is -5 and the increase is negative.
    const Case cases[] = {
        {1, 1, 1, 21.0f},   // 5 % stronger
        {1, 5, 5, 25.0f},
        {2, 1, 6, 26.0f},
        {2, 3, 8, 28.0f},   // 40 % stronger
        {0, 0, -5, 15.0f},  // nothing chosen yet in this run: 25 % weaker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "belt " << c.belt << " level " << c.level);
        selections::Beltselection::beltNum = c.belt;
        selections::levelselection::levelNumber = c.level;
        EXPECT_EQ(DifficultyNpc::levelNumber(), c.index);
        // The function returns only the increase, so the base is added here.
        EXPECT_FLOAT_EQ(20.0f + DifficultyNpc::HealthToIncrease(20.0f), c.hitPoints);
        EXPECT_FLOAT_EQ(DifficultyNpc::DmgToIncrease(10.0f), 0.5f * static_cast<float>(c.index));
        EXPECT_FLOAT_EQ(DifficultyNpc::Speedtoincrease(4.0f), 0.2f * static_cast<float>(c.index));
    }
}

TEST_F(DifficultyNpcTest, SelectionsStartAtZero) {
    EXPECT_EQ(selections::characterSelection::currentPlayer, 0);
    EXPECT_EQ(selections::characterSelection::selectedPlayer, 0);
    EXPECT_EQ(selections::WeaponSelection::_currentWeapon, 0);
    EXPECT_EQ(selections::DestructionMode::DeslevelNumber, 0);
    EXPECT_EQ(selections::MonsterMode::DeslevelNumber, 0);
    EXPECT_EQ(selections::Multiplayer::selectedenemy, 0);
    selections::DestructionMode::DeslevelNumber = 3;
    EXPECT_EQ(selections::MonsterMode::DeslevelNumber, 0);  // two separate fields
}

}  // namespace
}  // namespace game
