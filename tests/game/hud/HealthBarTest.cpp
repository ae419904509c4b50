// The HUD health bars: the fighter's follows units tagged "Player" and shows the fighter prototype's portrait and
// name; the enemy bar hides a frame after it starts, shows the enemy under attack, and hides 2 s after its death.

#include "../unit/UnitTestWorld.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/LevelHooks.h"
#include "game/hud/UIHUDHealthBar.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/IEnemyPortrait.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Stands in for an enemy's actions: the name and portrait the enemy bar shows.
class EnemyNameStandIn : public engine::Component, public IEnemyPortrait {
public:
    static constexpr std::string_view typeName = "EnemyNameStandIn";
    static void describe(engine::TypeBuilder<EnemyNameStandIn>&) {}
    std::string enemyName = "Big Joe";
    std::string Enemyimage = "JoeFace";
    // The names come back as references to this component's members, so they are valid only while
    // the component lives.
    const std::string& GetEnemyName() const override { return enemyName; }
    const std::string& GetEnemyImage() const override { return Enemyimage; }
};

// Stands in for the level's manager: the chosen fighter's prototype.
class ChosenFighterLevel : public engine::Component, public ILevelFlow {
public:
    static constexpr std::string_view typeName = "ChosenFighterLevel";
    static void describe(engine::TypeBuilder<ChosenFighterLevel>&) {}
    // Not owned. It stays null until a test points it at a prototype, which must outlive its use
    // by the bar.
    const engine::SceneObject* chosen = nullptr;
    bool isLevelOver() const override { return false; }
    void fighterFell() override {}
    void markRevivePoint(glm::vec3, glm::quat) override {}
    void showrevivepanel() override {}
    void increaseprogress() override {}
    const engine::SceneObject* chosenFighterPrototype() const override { return chosen; }
};

// Each test builds one bar with bar(), adds units, runs frames and then reads the widgets through
// the pointers that bar() left in the fixture.
class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        selections::Beltselection::beltNum = 1;  // level index 0: units keep their 20 hit points
    }

    // Builds the slider, name and portrait as children of a root and wires them into the
    // component. The fixture's pointers are overwritten on every call, so they refer to the bar
    // built last.
    UIHUDHealthBar& bar(bool isPlayer, engine::SceneObject* fighterPrototype = nullptr) {
        engine::SceneObject& root = w.spawn(isPlayer ? "PlayerBar" : "EnemyBar");
        slider = &w.add<engine::Slider>(w.spawn("Hp", "Untagged", {}, &root));
        name = &w.add<engine::Text>(w.spawn("Name", "Untagged", {}, &root));
        portrait = &w.add<engine::UiImage>(w.spawn("Portrait", "Untagged", {}, &root));
        return w.add<UIHUDHealthBar>(root, [&](UIHUDHealthBar& b) {
            b.isPlayer = isPlayer;
            b.HpBar = slider;
            b.nameField = name;
            b.playerPortrait = portrait;
            b.fighterPrototype = fighterPrototype;
        });
    }

    HealthSystem& unit(const std::string& unitName, const std::string& tag) {
        engine::SceneObject& object = w.spawn(unitName, tag);
        if (tag == "Enemy") w.add<EnemyNameStandIn>(object);
        return w.add<HealthSystem>(object);
    }

    // Reads each widget's own active flag and needs all three, so it turns false as soon as one is
    // off. It dereferences the pointers, so bar() must have run first.
    bool shown() const {
        return slider->object().activeSelf() && name->object().activeSelf() && portrait->object().activeSelf();
    }

    UnitTestWorld w;
    engine::Slider* slider = nullptr;
    engine::Text* name = nullptr;
    engine::UiImage* portrait = nullptr;
};

TEST_F(HealthBarTest, InALevelTheFighterBarShowsTheLevelsChosenFighter) {
    auto fighter = [&](const std::string& objectName, const std::string& face, const std::string& shownName) {
        engine::SceneObject& prototype = w.spawn(objectName);
        // Switched off before the HealthSystem is added, so the prototype serves as a template and
        // does not take part as a living unit.
        prototype.setActive(false);
        w.add<HealthSystem>(prototype, [&](HealthSystem& h) {
            h.HUDPortrait = face;
            h.PlayerName = shownName;
        });
        return &prototype;
    };
    engine::SceneObject* fromContent = fighter("Fighter0", "Fighter0Face", "Jack");
    engine::SceneObject* chosen = fighter("Fighter3", "Fighter3Face", "Mona");
    ChosenFighterLevel& level = w.add<ChosenFighterLevel>(w.spawn("GameMangaer"));
    level.chosen = chosen;
    // The level is in place before the bar is made and has its first frame. The bar is handed
    // Jack's prototype but must show Mona, because the level's choice outranks the prototype set
    // on the bar.
    LevelHooks::setLevel(&level);
    bar(true, fromContent);
    w.frames(1);

    EXPECT_EQ(name->text, "Mona");
    EXPECT_EQ(portrait->sprite, "Fighter3Face");
}

TEST_F(HealthBarTest, FighterBarShowsThePrototypeAndFollowsOnlyTheFighter) {
    engine::SceneObject& prototype = w.spawn("Fighter2");
    prototype.setActive(false);  // a template, never started
    w.add<HealthSystem>(prototype, [](HealthSystem& h) {
        h.HUDPortrait = "Fighter2Face";
        h.PlayerName = "Rika";
    });
    bar(true, &prototype);
    HealthSystem& hero = unit("Hero", "Player");
    HealthSystem& thug = unit("Thug", "Enemy");
    w.frames(1);

    EXPECT_EQ(portrait->sprite, "Fighter2Face");
    EXPECT_EQ(name->text, "Rika");
    // A unit has 20 hit points, so losing 5 leaves 15 / 20 = 0.75 on the slider.
    hero.SubstractHealth(5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Had the bar followed the thug, it would now read 5 / 20 = 0.25.
    thug.SubstractHealth(15.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f) << "an enemy's hit does not move the fighter's bar";
    // These extra frames are enough for an enemy bar to have hidden itself, while the fighter's
    // bar has to stay up.
    w.frames(5);
    EXPECT_TRUE(shown());
}

TEST_F(HealthBarTest, EnemyBarHidesAFrameAfterStartAndShowsTheEnemyUnderAttack) {
    bar(false);
    HealthSystem& hero = unit("Hero", "Player");
    HealthSystem& thug = unit("Thug", "Enemy");
    w.frames(1);
    EXPECT_TRUE(shown()) << "still up in the frame it started";
    w.frames(1);
    EXPECT_FALSE(shown());

    // The hero is hit while the bar is hidden, so a bar that reacted to the wrong tag would show
    // itself here.
    hero.SubstractHealth(5.0f);
    EXPECT_FALSE(shown()) << "the fighter's hits are not its business";
    thug.SubstractHealth(15.0f);
    EXPECT_TRUE(shown());
    // The thug keeps 5 of its 20 hit points. The same event that reveals the bar also fills in the
    // slider, name and portrait, with no frame in between.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(name->text, "Big Joe");
    EXPECT_EQ(portrait->sprite, "JoeFace");
}

TEST_F(HealthBarTest, AnEnemyWithoutAPortraitClearsTheLastOnesName) {
    bar(false);
    HealthSystem& joe = unit("Joe", "Enemy");
    engine::SceneObject& stranger = w.spawn("Stranger", "Enemy");
    // The HealthSystem is added directly and not through unit(), which would have given this enemy
    // a name and portrait.
    HealthSystem& nameless = w.add<HealthSystem>(stranger);
    w.frames(2);

    joe.SubstractHealth(5.0f);
    // Proves that there is a name to clear. Without this step the empty strings below could simply
    // be the initial ones.
    ASSERT_EQ(name->text, "Big Joe");
    nameless.SubstractHealth(5.0f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(name->text, "");
    EXPECT_EQ(portrait->sprite, "");
}

TEST_F(HealthBarTest, EnemyBarHidesTwoSecondsAfterTheEnemyDies) {
    bar(false);
    HealthSystem& thug = unit("Thug", "Enemy");
    // Lets the hide that follows the bar's start pass first, so that the hide seen later can only
    // belong to the death.
    w.frames(2);

    // The blow of 30 exceeds the 20 hit points, and the slider still ends at exactly 0, not below
    // it.
    thug.SubstractHealth(30.0f);
    // Nineteen steps of 0.1 s stop at 1.9 s and two more reach 2.1 s. Sampling on either side of 2
    // s keeps rounding of the summed steps from deciding the result.
    w.frames(19, 0.1);
    EXPECT_TRUE(shown()) << "1.9 s after the death";
    w.frames(2, 0.1);
    EXPECT_FALSE(shown()) << "2.1 s after the death";
    EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
}  // namespace game::testing
