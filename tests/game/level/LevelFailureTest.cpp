// A lost level in the shipped level scene: the revive offer or the fail panel after the fighter's fall, the
// consolation prize paid into the balance, and the revive that puts a new fighter where the old one fell, as
// often as the player watches the video.

#include "LevelEndScene.h"

#include "game/player/PlayerCombat.h"

#include <algorithm>

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

class LevelFailure : public LevelEndScene {
protected:
    // Moves the live fighter to `where` and takes all its hit points, as the enemies would: it falls there, and
    // its death handling marks the revive point and removes it 3 s later.
    void fallAt(glm::vec3 where) {
        fighter().transform().setPosition(where);
        env.run(0.1);
        fighter().getComponent<HealthSystem>()->SubstractHealth(10000.0f);
        ASSERT_TRUE(env.manager().isgamefailed);
    }
    // The fall and its 3 s, then the call that the death handling makes.
    void fallAndOffer(glm::vec3 where) {
        fallAt(where);
        env.run(3.05);
        env.manager().showrevivepanel();
    }
};

struct OfferCase {
    const char* name;
    int mode;
    Selection selection;
    bool revive;  // the revive offer; otherwise the fail panel at once
};

class ReviveOffer : public LevelFailure, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ReviveOffer, FollowsTheMode) {
    const OfferCase& c = GetParam();
    start(c.mode, c.selection);
    const int before = coins();
    env.manager().showrevivepanel();
    EXPECT_EQ(env.shown(Revive), c.revive);
    EXPECT_EQ(env.shown(Fail), !c.revive);
    if (c.revive) {
        EXPECT_EQ(coins(), before);
        EXPECT_TRUE(env.newClips().empty());
        return;
    }
    const int prize = env.manager().lvlfailprize;
    EXPECT_GE(prize, 50);
    EXPECT_LE(prize, 149);
    EXPECT_EQ(coins(), before + prize);
    EXPECT_EQ(text(std::string(Fail) + "/Frame/PrizeText"), std::to_string(prize));
    EXPECT_FALSE(visible(std::string(Fail) + "/Frame/DoubleRewardButton"));  // versus: no doubling
    EXPECT_TRUE(visible(std::string(Fail) + "/Frame/RestartButton"));
    EXPECT_EQ(env.newClips(), Strings{"Losesound"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReviveOffer,
                         ::testing::Values(OfferCase{"Adventure", 0, {0, 1, 1, 0, 0}, true},
                                           OfferCase{"Destruction", 2, {0, 0, 0, 1, 0}, true},
                                           OfferCase{"Monster", 3, {0, 0, 0, 0, 1}, true},
                                           OfferCase{"Versus", 1, {0, 1, 1, 0, 0}, false}),
                         CaseName{});

TEST_F(LevelFailure, DecliningTheReviveShowsTheFailPanelAndPaysItsPrizeAtOnce) {
    start(0, {0, 1, 1, 0, 0});
    fallAndOffer({4.0f, 0.0f, 1.0f});
    ASSERT_TRUE(env.shown(Revive));
    const int before = coins();
    env.newAdCalls();
    click(std::string(Revive) + "/Frame/NoThanksButton");
    EXPECT_FALSE(env.shown(Revive));
    EXPECT_TRUE(env.shown(Fail));
    EXPECT_TRUE(visible(std::string(Fail) + "/Frame/DoubleRewardButton"));
    const int prize = env.manager().lvlfailprize;
    EXPECT_EQ(coins(), before + prize);
    EXPECT_EQ(text(std::string(Fail) + "/Frame/PrizeText"), std::to_string(prize));
    const Strings clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Losesound"), 1);
    const Strings ads = env.newAdCalls();
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "A show interstitial"), 1) << ::testing::PrintToString(ads);
}

TEST_F(LevelFailure, TheFailPrizeIsDrawnFrom50To149) {
    start(0, {0, 1, 1, 0, 0});
    int lowest = 1000;
    int highest = 0;
    for (int draw = 0; draw < 300; ++draw) {
        const int before = coins();
        env.manager().levelfail();
        const int prize = env.manager().lvlfailprize;
        ASSERT_EQ(coins(), before + prize);
        lowest = std::min(lowest, prize);
        highest = std::max(highest, prize);
    }
    EXPECT_GE(lowest, 50);
    EXPECT_LE(highest, 149);
    EXPECT_LT(lowest, 60);  // the whole range is drawn from, not a part of it
    EXPECT_GT(highest, 139);
}

TEST_F(LevelFailure, AReviveBringsANewFighterWhereTheOldOneFellAgainAndAgain) {
    start(0, {0, 1, 1, 0, 0});
    int respawns = 0;
    GameMangaer::onrespawn.add(this, [&respawns] { ++respawns; });
    const engine::SceneObject& prototype = env.world.resources().prototype("Fighter0");
    for (const glm::vec3 fall : {glm::vec3(4.0f, 0.0f, 1.5f), glm::vec3(-6.0f, 0.0f, -2.0f)}) {
        SCOPED_TRACE(fall.x);
        // A handle, not an address: the new fighter may be built in the memory the fallen one left.
        const engine::Handle<engine::SceneObject> fallen = env.manager().instantiatedPlayer;
        fighter().transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        fallAndOffer(fall);
        EXPECT_FALSE(env.manager().instantiatedPlayer);  // the death handling removed the fallen fighter
        ASSERT_TRUE(env.shown(Revive));

        env.manager().Revive();
        env.run(0.15);
        EXPECT_TRUE(env.shown(Revive));  // the panel goes only after 0.2 s
        EXPECT_TRUE(env.manager().isgamefailed);
        env.run(0.1);
        EXPECT_FALSE(env.shown(Revive));
        EXPECT_FALSE(env.manager().isgamefailed);
        ASSERT_TRUE(env.manager().instantiatedPlayer);
        EXPECT_FALSE(fallen) << "the revived fighter is a new one";
        const engine::Transform& revived = fighter().transform();
        EXPECT_NEAR(revived.position().x, fall.x, 0.05f);
        EXPECT_NEAR(revived.position().z, fall.z, 0.05f);
        // Facing as the prototype faces, not as the fallen fighter did.
        EXPECT_GT(std::abs(glm::dot(revived.rotation(), prototype.transform().rotation())), 0.9999f);
        EXPECT_EQ(fighter().getComponent<HealthSystem>()->CurrentHp, fighter().getComponent<HealthSystem>()->MaxHp);

        const int before = respawns;
        env.run(0.4);
        EXPECT_EQ(respawns, before);  // the enemies resume 0.5 s after the fighter is back
        env.run(0.15);
        EXPECT_EQ(respawns, before + 1);
    }
    EXPECT_EQ(respawns, 2);
    GameMangaer::onrespawn.remove(this);
}

}  // namespace
}  // namespace game::testing
