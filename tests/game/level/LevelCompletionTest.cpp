// A won level in the shipped level scene: the completion sequence's steps and timings, the prize paid with its
// stars for each health share, the multipliers' net effect on the balance, the versus win, and the belt's
// last level. Each result is read from the progress store as well as from the panel.

#include "LevelEndScene.h"

#include "engine/anim/Animator.h"
#include "game/player/PlayerMovement.h"
#include "game/level/EnemyWaveSystem.h"

#include <ostream>
#include <algorithm>

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

int count(const Strings& clips, const std::string& clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

class LevelCompletion : public LevelEndScene {
protected:
    void startBeltOneLevelOne() {
        env.world.store().setInt("lvlunlock1", 1);  // as the menu's level list leaves it
        start(0, {0, 1, 1, 0, 0});
    }
    std::string row(const std::string& name) const {
        return text(std::string(Complete) + "/Frame/" + name + "Row/" + name);
    }
    int starsShown() const {
        int shown = 0;
        for (const char* star : {"Star1", "Star2", "Star3"})
            if (visible(std::string(Complete) + "/Frame/Stars/" + star)) ++shown;
        return shown;
    }
};

TEST_F(LevelCompletion, TheSequenceDancesUnlocksPaysAndStarsInItsOrderAndTime) {
    startBeltOneLevelOne();
    const int before = coins();
    const glm::quat facing = fighter().transform().rotation();
    env.manager().beginlevelcomprocedure();
    EXPECT_TRUE(env.manager().isgamecompleted);
    EXPECT_FALSE(env.shown("/Canvas/HUD"));

    env.run(1.95);
    EXPECT_TRUE(fighter().getComponent<PlayerMovement>()->enabled());
    EXPECT_EQ(count(env.newClips(), "Winsound"), 0);
    EXPECT_EQ(env.world.store().getInt("lvlunlock1"), 1);

    env.run(0.1);  // 2 s: the dance, the win sound, the unlock; the panel waits 5 s more
    EXPECT_FALSE(fighter().getComponent<PlayerMovement>()->enabled());
    // The fighter starts turned (towards -x), so the dance turns it 90 degrees back about the vertical.
    const glm::quat expectedFacing = facing * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(fighter().transform().rotation(), expectedFacing)), 0.9999f);
    const engine::SceneObject& confetti = *env.manager().Confetti;
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_NEAR(glm::distance(confetti.transform().position(), fighter().transform().position() + glm::vec3(0, 2.5f, 0)),
                0.0f, 1e-4f);
    EXPECT_TRUE(fighter().find("Model")->getComponent<engine::Animator>()->getBool("IsDancing"));
    EXPECT_EQ(count(env.newClips(), "Winsound"), 1);
    EXPECT_EQ(env.world.store().getInt("lvlunlock1"), 2);
    EXPECT_TRUE(env.shown(std::string(Complete) + "/Frame/RewardButtons/Reward3x"));
    EXPECT_FALSE(env.shown(Complete));
    EXPECT_EQ(coins(), before);

    env.run(4.9);
    EXPECT_FALSE(env.shown(Complete));
    env.run(0.1);  // 7 s: the panel, the prize paid, every star at once
    ASSERT_TRUE(env.shown(Complete));
    const int prize = env.manager().totalReward;
    EXPECT_EQ(coins(), before + prize);
    EXPECT_EQ(starsShown(), 3);
    EXPECT_EQ(count(env.newClips(), "StarSound"), 0);
    for (int sounds : {1, 2, 3}) {  // 1, 1.5 and 2 s after the panel
        env.run(sounds == 1 ? 1.0 : 0.5);
        EXPECT_EQ(count(env.newClips(), "StarSound"), 1) << "star sound " << sounds;
    }
    env.run(2.0);
    EXPECT_TRUE(env.newClips().empty());
    EXPECT_TRUE(visible(std::string(Complete) + "/Frame/NextButton"));
    EXPECT_TRUE(visible(std::string(Complete) + "/Frame/RestartButton"));
}

struct PrizeCase {
    const char* name;
    float healthShare;
    int coinsPicked;
    const char* score;
    const char* coinBonus;
    int total;
    int stars;
};
void PrintTo(const PrizeCase& c, std::ostream* out) { *out << c.name; }

class CompletionPrize : public LevelCompletion, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(CompletionPrize, PaysThePrizeOfTheHealthKeptAndTheCoinsPicked) {
    const PrizeCase& c = GetParam();
    startBeltOneLevelOne();
    setHealthShare(c.healthShare);
    TriggerCheck::counter = c.coinsPicked;
    const int before = coins();
    winAndOpenPanel();
    EXPECT_EQ(row("BonusRewardTxt"), "100");
    EXPECT_EQ(row("CoinsPickRwdTxt"), c.coinBonus);
    EXPECT_EQ(row("Startext"), c.score);
    EXPECT_EQ(row("TotalPrizeText"), std::to_string(c.total));
    EXPECT_EQ(env.manager().totalReward, c.total);
    EXPECT_EQ(coins(), before + c.total);
    EXPECT_EQ(starsShown(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Shares, CompletionPrize,
                         ::testing::Values(PrizeCase{"HalfHealthThreeCoins", 0.5f, 3, "100", "30", 230, 3},
                                           PrizeCase{"ThirtyFivePercent", 0.35f, 0, "70", "0", 170, 2},
                                           PrizeCase{"TwentyFivePercent", 0.25f, 0, "50", "0", 150, 1}),
                         CaseName{});

// A won level's 230 doubles to 460 and triples to 690, leaving the balance 230 and 460 higher than before the
// multiplier; the fail prize doubles the same way.
struct MultiplierCase {
    const char* name;
    bool failed;          // the fail panel's prize instead of the level's
    const char* reward;   // the manager's operation the rewarded video calls
    int factor;
};
void PrintTo(const MultiplierCase& c, std::ostream* out) { *out << c.name; }

class Multipliers : public LevelCompletion, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(Multipliers, TakeThePrizeBackForASecondAndPayItMultipliedOnce) {
    const MultiplierCase& c = GetParam();
    startBeltOneLevelOne();
    std::string shownPrize;
    int prize = 0;
    if (c.failed) {
        env.manager().levelfail();
        prize = env.manager().lvlfailprize;
        shownPrize = std::string(Fail) + "/Frame/PrizeText";
    } else {
        setHealthShare(0.5f);
        TriggerCheck::counter = 3;
        winAndOpenPanel();
        prize = env.manager().totalReward;
        ASSERT_EQ(prize, 230);  // 100 for the level, 30 for three coins, 100 for half the health
        shownPrize = std::string(Complete) + "/Frame/TotalPrizeTextRow/TotalPrizeText";
    }
    const int before = coins();
    ASSERT_TRUE(env.manager().callOperation(c.reward));
    for (const auto& button : env.manager().RewardButtons) EXPECT_FALSE(button->activeSelf()) << button->path();
    env.run(0.5);
    EXPECT_EQ(coins(), before - prize);
    env.run(0.55);
    EXPECT_EQ(coins(), before + (c.factor - 1) * prize);
    EXPECT_EQ(text(shownPrize), std::to_string(c.factor * prize));
}

INSTANTIATE_TEST_SUITE_P(Rewards, Multipliers,
                         ::testing::Values(MultiplierCase{"DoubleOfAWin", false, "Reward2x", 2},
                                           MultiplierCase{"TripleOfAWin", false, "Reward3x", 3},
                                           MultiplierCase{"DoubleOfTheFailPrize", true, "Reward2x", 2}),
                         CaseName{});

TEST_F(LevelCompletion, LeavingDuringAMultipliersSecondStillPaysTheMultipliedPrize) {
    startBeltOneLevelOne();
    setHealthShare(0.5f);
    winAndOpenPanel();
    const int prize = env.manager().totalReward;
    const int before = coins();
    env.manager().Reward3x();
    env.run(0.2);
    ASSERT_EQ(coins(), before - prize);
    click(std::string(Complete) + "/Frame/NextButton");
    env.run(0.5);
    ASSERT_EQ(env.world.scenes().activeScene(), "01_Game");
    EXPECT_EQ(coins(), before + 2 * prize);
}

TEST_F(LevelCompletion, AVersusWinHidesNextAndRestartPaysTheFixedPrizeAndUnlocksNothing) {
    env.world.store().setInt("lvlunlock1", 1);
    start(1, {0, 1, 1, 1, 1});
    GameMangaer& manager = env.manager();
    // The versus controller places the fighter; here it stands where the layout would put it.
    manager.instantiatedPlayer = &env.world.instantiate(env.world.resources().prototype("Fighter0"));
    env.run(0.1);
    setHealthShare(0.5f);
    TriggerCheck::counter = 2;
    const int before = coins();
    manager.showmultiplayerpanel();
    env.run(4.9);
    EXPECT_TRUE(env.shown("/Canvas/HUD"));
    EXPECT_TRUE(manager.instantiatedPlayer->getComponent<PlayerMovement>()->enabled());
    env.run(0.15);
    ASSERT_TRUE(env.shown(Complete));
    EXPECT_FALSE(manager.instantiatedPlayer->getComponent<PlayerMovement>()->enabled());
    EXPECT_FALSE(visible(std::string(Complete) + "/Frame/NextButton"));
    EXPECT_FALSE(visible(std::string(Complete) + "/Frame/RestartButton"));
    EXPECT_TRUE(visible(std::string(Complete) + "/Frame/HomeButton"));
    const int expected = manager.fixedpriceformultiplayer + 20 + 100;
    EXPECT_EQ(manager.totalReward, expected);
    EXPECT_EQ(row("BonusRewardTxt"), std::to_string(manager.fixedpriceformultiplayer));
    EXPECT_EQ(coins(), before + expected);
    EXPECT_EQ(env.world.store().getInt("lvlunlock1"), 1);
    EXPECT_FALSE(env.world.store().hasKey("Deslvlunlock"));
    EXPECT_FALSE(env.world.store().hasKey("Monlvlunlock"));
    EXPECT_FALSE(manager.isgamecompleted);
}

TEST_F(LevelCompletion, TheLastLevelOfABeltHasNoNextControl) {
    env.world.store().setInt("lvlunlock2", 5);  // the fourth level, won before, unlocked belt 3
    env.world.store().setInt("beltunlock", 3);
    start(0, {0, 2, 5, 0, 0});
    winAndOpenPanel();
    EXPECT_FALSE(visible(std::string(Complete) + "/Frame/NextButton"));
    EXPECT_TRUE(visible(std::string(Complete) + "/Frame/RestartButton"));
    EXPECT_EQ(env.world.store().getInt("lvlunlock2"), 6);
    EXPECT_EQ(env.world.store().getInt("beltunlock"), 3);
}

TEST_F(LevelCompletion, TheMultiplierButtonPaysOnlyAVideoWatchedToItsEnd) {
    startBeltOneLevelOne();
    winAndOpenPanel();
    const std::string button = std::string(Complete) + "/Frame/RewardButtons/Reward3x";
    const int paid = coins();
    const int prize = env.manager().totalReward;
    click(button);
    env.run(0.2);
    ASSERT_EQ(env.networks.skip(), engine::AdScreenResult::Closed);
    env.run(1.5);
    EXPECT_EQ(coins(), paid);
    EXPECT_TRUE(visible(button));

    click(button);  // the skipped video was used up: this press only loads the next one
    env.run(1.0);
    EXPECT_FALSE(env.networks.fullScreenAd());
    click(button);
    env.run(5.2);
    ASSERT_EQ(env.networks.close(), engine::AdScreenResult::Closed);
    env.run(1.2);
    EXPECT_EQ(coins(), paid + 2 * prize);
    EXPECT_FALSE(visible(button));
}

}  // namespace
}  // namespace game::testing
