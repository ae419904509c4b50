// The fighter and weapon upgrade ladders from their assets: a fresh save plays with each item's starting
// values, every step costs its price and adds its value, the button goes at the ladder's end while the price
// label keeps the last price shown, too few coins change nothing, and the ladders go on where they stopped on
// the next menu visit.

#include "MenuTestWorld.h"

#include "engine/core/Resources.h"
#include "game/menu/PlayerUpgradeManager.h"
#include "game/menu/PlayerUpgradeSystem.h"
#include "game/menu/UpgradeManager.h"
#include "game/menu/WeaponUpgradeSystem.h"

#include <ostream>
#include <cmath>
#include <functional>

namespace game::testing {
namespace {

// One ladder of one item, as the menu sells it.
struct LadderCase {
    const char* name;
    bool weapon;
    int item;               // fighter or weapon index
    std::string row;        // the upgrade row in the panel
    // Store key prefix of the current value; the item's index is appended, so "Playerdmglevel" and
    // fighter 0 give "Playerdmglevel0".
    std::string valueKey;
    // Store key prefix of the number of steps bought, completed with the index in the same way.
    std::string stepKey;
    // Whether the value is stored as a float. It must match how the game writes the key, as
    // storedValue picks its getter by it.
    bool floatValue;
};
void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.name; }

// Reads the prices from the same asset the menu sells from, so a rebalanced ladder needs no change
// here. The result is a copy, independent of the loaded asset.
std::vector<int> pricesOf(engine::World& world, const LadderCase& c) {
    if (c.weapon) {
        // Weapon assets are named by kind, not by number: item 0 is the bat, 1 the pipe and 2 the
        // hammer. The index is not range-checked, so a new weapon needs its name added here and in
        // stepsOf.
        const auto& ladder = *world.resources().load<UpgradeManager>(
            std::vector<std::string>{"WeaponUpgradeBat", "WeaponUpgradePipe", "WeaponUpgradeHammer"}[c.item]);
        // Speed is the fallback: a row named neither Damage nor Durability gets the speed prices.
        // The fighter branch below falls back in the same way.
        return c.row == "Damage" ? ladder.Weapondamegeprice
               : c.row == "Durability" ? ladder.Weaponduraprice : ladder.Weaponspeedprice;
    }
    const auto& ladder = *world.resources().load<PlayerUpgradeManager>("PlayerUpgradeFighter" + std::to_string(c.item));
    return c.row == "Damage" ? ladder.PlayerDamage : c.row == "Health" ? ladder.PlayerHealth : ladder.PlayerSpeed;
}

// The amounts each step adds, in the order of pricesOf, so that index i of both belongs to the
// same step. Some ladders hold ints and some floats; all are returned as floats so that one test
// can add them up.
std::vector<float> stepsOf(engine::World& world, const LadderCase& c) {
    std::vector<float> steps;
    if (c.weapon) {
        const auto& ladder = *world.resources().load<UpgradeManager>(
            std::vector<std::string>{"WeaponUpgradeBat", "WeaponUpgradePipe", "WeaponUpgradeHammer"}[c.item]);
        const auto& values = c.row == "Damage" ? ladder.damagevalus
                             : c.row == "Durability" ? ladder.duravalues : ladder.speedvalues;
        for (int v : values) steps.push_back(static_cast<float>(v));
        return steps;
    }
    const auto& ladder = *world.resources().load<PlayerUpgradeManager>("PlayerUpgradeFighter" + std::to_string(c.item));
    if (c.row == "Damage") return ladder.damagevalues;
    if (c.row == "Speed") return ladder.speedvalues;
    // Health is the one fighter ladder held in ints, so it is converted here while the other two
    // are returned as they are.
    for (int v : ladder.healthvalues) steps.push_back(static_cast<float>(v));
    return steps;
}

// Reads the item's present value as a float whichever way it is stored: "dura0" through getInt,
// "Playerspeedlevel3" through getFloat.
float storedValue(engine::World& world, const LadderCase& c) {
    const std::string key = c.valueKey + std::to_string(c.item);
    return c.floatValue ? world.store().getFloat(key) : static_cast<float>(world.store().getInt(key));
}

// The item shown, owned, with plenty of coins, and its panel open.
void showOwned(MenuTestWorld& env, const LadderCase& c, int coins) {
    // Everything down to openMenu prepares the save and the selection, and has to come first
    // because the menu takes its starting state from them.
    env.world.store().setInt("coins", coins);
    env.world.store().setInt("FirstTimeUpdate", 1);
    env.world.store().setInt((c.weapon ? "Weapon" : "Player") + std::to_string(c.item), 1);
    if (c.weapon)
        selections::WeaponSelection::_currentWeapon = c.item;
    else
        selections::characterSelection::selectedPlayer = c.item;
    // For a weapon case the stored fighter stays 0.
    env.world.store().setInt("SelectedPlayer", c.weapon ? 0 : c.item);
    env.openMenu();
    if (c.weapon) {
        // The panels are switched directly instead of through the buttons, so nothing but the
        // menu's opening happens before the test's own presses.
        env.at("/Canvas/FighterShop").setActive(false);
        env.at("/Canvas/FighterUpgrades").setActive(false);
        env.at("/Canvas/WeaponShop").setActive(true);
        // One frame lets the newly shown panel settle before its labels are read or its buttons
        // pressed.
        env.world.frame(MenuTestWorld::Frame);
    }
}

// Path of the row's upgrade button; for the bat's damage
// "/Canvas/WeaponShop/Frame/Damage/Upgrade". The price label is its child "/Price".
std::string buttonOf(const LadderCase& c) {
    return (c.weapon ? "/Canvas/WeaponShop/Frame/" : "/Canvas/FighterUpgrades/Frame/") + c.row + "/Upgrade";
}

class Ladders : public ::testing::TestWithParam<LadderCase> {};

// Buys one ladder from its first step to its last, comparing the coins, the value, the step count
// and the sounds after each press with what the asset says.
TEST_P(Ladders, EveryStepCostsItsPriceAndAddsItsValueToTheEnd) {
    const LadderCase& c = GetParam();
    MenuTestWorld env;
    // Has to cover the sum of all the ladder's prices, or a press would be refused midway.
    showOwned(env, c, 100000);
    const std::vector<int> prices = pricesOf(env.world, c);
    const std::vector<float> steps = stepsOf(env.world, c);
    // An empty ladder would skip the loop and leave no last price to look up at the end.
    ASSERT_FALSE(prices.empty());
    const std::string button = buttonOf(c);
    // Highest step index whose price the label goes on to show: 2 for weapons, 5 for fighters.
    const int lastPriced = c.weapon ? 2 : 5;

    // Taken after the menu has opened, so it already includes the starting value written for a
    // fresh item.
    float expected = storedValue(env.world, c);
    for (std::size_t step = 0; step < prices.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Stops the test here if the button has gone too early, as the remaining presses would
        // have nothing to act on.
        ASSERT_TRUE(env.shown(button));
        EXPECT_EQ(env.textOf(button + "/Price"), std::to_string(prices[step]));
        const int before = env.coins();
        env.newClips();
        env.press(button);
        EXPECT_EQ(env.coins(), before - prices[step]);
        // Adds up the steps independently of the game. The comparison allows 1e-4 because repeated
        // float additions round.
        expected += steps[step];
        EXPECT_NEAR(storedValue(env.world, c), expected, 1e-4f);
        // The key counts steps bought, not the index of the last one: after the first purchase,
        // step 0, it reads 1.
        EXPECT_EQ(env.world.store().getInt(c.stepKey + std::to_string(c.item)), static_cast<int>(step) + 1);
        const auto clips = env.newClips();
        // Searched for rather than compared as a whole list, since a fighter's upgrade plays the
        // level-up clip as well.
        EXPECT_NE(std::find(clips.begin(), clips.end(), "itempur"), clips.end());
        if (!c.weapon) {
            EXPECT_NE(std::find(clips.begin(), clips.end(), "Power"), clips.end()) << "the level-up effect";
        }
    }
    EXPECT_FALSE(env.shown(button)) << "the ladder is at its end";
    // The label stops at whichever comes first, the ladder's last price or lastPriced. A fighter
    // ladder of eight prices would give min(7, 5) = 5, one of three prices 2.
    const int shownStep = std::min(static_cast<int>(prices.size()) - 1, lastPriced);
    EXPECT_EQ(env.textOf(button + "/Price"), std::to_string(prices[static_cast<std::size_t>(shownStep)]));
    EXPECT_EQ(env.log.count(engine::log::Level::Error), 0u) << env.log.dump();
}

TEST_P(Ladders, TooFewCoinsShowTheWarningAndChangeNothing) {
    const LadderCase& c = GetParam();
    MenuTestWorld env;
    MenuTestWorld probe;  // reads the ladder's first price
    // The first price has to be known before showOwned writes the balance, and a second world
    // keeps env untouched until then.
    const int price = pricesOf(probe.world, c).front();
    showOwned(env, c, price - 1);
    const float value = storedValue(env.world, c);
    env.newClips();

    env.press(buttonOf(c));
    EXPECT_EQ(env.coins(), price - 1);
    // Exact equality is right even for floats here, because a refused press must not write the
    // value at all.
    EXPECT_EQ(storedValue(env.world, c), value);
    EXPECT_FALSE(env.world.store().hasKey(c.stepKey + std::to_string(c.item)));
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"Sorrysound"});
    EXPECT_TRUE(env.shown("/Canvas/BuyWarning"));
    // Just past the second for which the warning stands.
    env.run(1.05);
    EXPECT_FALSE(env.shown("/Canvas/BuyWarning"));
}

TEST_P(Ladders, AnExactBalanceBuysTheStepAndLeavesNothing) {
    const LadderCase& c = GetParam();
    MenuTestWorld env;
    MenuTestWorld probe;
    // With exactly this balance the first step must go through, the counterpart of the refusal at
    // one coin less.
    const int price = pricesOf(probe.world, c).front();
    showOwned(env, c, price);
    env.press(buttonOf(c));
    EXPECT_EQ(env.coins(), 0);
    EXPECT_EQ(env.world.store().getInt(c.stepKey + std::to_string(c.item)), 1);
}

// Each fighter and each weapon appears at least once, though not with each of its rows. The value
// key comes before the step key, and the names mislead: "Playerdmglevel" holds the damage,
// "Playerdamage" the number of steps bought.
INSTANTIATE_TEST_SUITE_P(
    Items, Ladders,
    ::testing::Values(
        LadderCase{"Fighter0Damage", false, 0, "Damage", "Playerdmglevel", "Playerdamage", true},
        LadderCase{"Fighter0Health", false, 0, "Health", "Playerhealthlevel", "Playerhealth", false},
        LadderCase{"Fighter0Speed", false, 0, "Speed", "Playerspeedlevel", "Playerspeed", true},
        LadderCase{"Fighter1Damage", false, 1, "Damage", "Playerdmglevel", "Playerdamage", true},
        LadderCase{"Fighter2Health", false, 2, "Health", "Playerhealthlevel", "Playerhealth", false},
        LadderCase{"Fighter3Speed", false, 3, "Speed", "Playerspeedlevel", "Playerspeed", true},
        LadderCase{"BatDamage", true, 0, "Damage", "damage", "CurrentdmgLevel", false},
        LadderCase{"BatDurability", true, 0, "Durability", "dura", "CurrentduraLevel", false},
        LadderCase{"PipeSpeed", true, 1, "Speed", "speed", "CurrentspeedLevel", false},
        LadderCase{"HammerDamage", true, 2, "Damage", "damage", "CurrentdmgLevel", false}),
    CaseName{});

struct StartCase {
    const char* name;
    std::string key;
    // Holds the whole-number values too; small ones such as 70 are exact in a float, so the cast
    // back loses nothing.
    float value;
    bool isFloat;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class FreshSave : public ::testing::TestWithParam<StartCase> {};

TEST_P(FreshSave, PlaysWithTheStartingValuesOfTheFreeFighterAndWeapon) {
    MenuTestWorld env;
    env.openMenu();
    const StartCase& c = GetParam();
    // Checked first, so that a key never written is reported as such and not as a wrong value.
    ASSERT_TRUE(env.world.store().hasKey(c.key));
    if (c.isFloat)
        EXPECT_FLOAT_EQ(env.world.store().getFloat(c.key), c.value);
    else
        EXPECT_EQ(env.world.store().getInt(c.key), static_cast<int>(c.value));
}

// These values are written out rather than read from the assets, so a change to the starting
// values has to be made here as well.
INSTANTIATE_TEST_SUITE_P(Keys, FreshSave,
                         ::testing::Values(StartCase{"FighterDamage", "Playerdmglevel0", 4.0f, true},
                                           StartCase{"FighterHealth", "Playerhealthlevel0", 70, false},
                                           StartCase{"FighterSpeed", "Playerspeedlevel0", 3.0f, true},
                                           StartCase{"WeaponDamage", "damage0", 15, false},
                                           StartCase{"WeaponDurability", "dura0", 6, false},
                                           StartCase{"WeaponSpeed", "speed0", 5, false},
                                           StartCase{"FighterOwned", "Player0", 1, false},
                                           StartCase{"WeaponOwned", "Weapon0", 1, false}),
                         CaseName{});

TEST(Upgrades, StartingValuesNeverOverwriteBoughtOnes) {
    MenuTestWorld env;
    // Both differ from the starting values, 3.0 and 15, so an overwrite at opening would show.
    // Health is left unset and must still be filled in with 70.
    env.world.store().setFloat("Playerspeedlevel0", 3.6f);
    env.world.store().setInt("damage0", 21);
    env.openMenu();
    EXPECT_FLOAT_EQ(env.world.store().getFloat("Playerspeedlevel0"), 3.6f);
    EXPECT_EQ(env.world.store().getInt("damage0"), 21);
    EXPECT_EQ(env.textOf("/Canvas/FighterUpgrades/Frame/Speed/Value"), "3.60");
    EXPECT_EQ(env.textOf("/Canvas/FighterUpgrades/Frame/Health/Value"), "70 ");
}

TEST(Upgrades, ALadderGoesOnWhereItStoppedAtTheNextMenuVisit) {
    MenuTestWorld env;
    env.world.store().setInt("coins", 5000);
    env.world.store().setInt("FirstTimeUpdate", 1);
    env.openMenu();
    const std::string button = "/Canvas/FighterUpgrades/Frame/Damage/Upgrade";
    env.press(button);
    env.press(button);
    const int afterTwo = env.coins();

    // Opens the menu again on the same store. Two steps are recorded there, so the button must
    // offer the third price, 350, and not the first.
    env.openMenu();
    EXPECT_EQ(env.textOf(button + "/Price"), "350");
    env.press(button);
    EXPECT_EQ(env.coins(), afterTwo - 350);
    EXPECT_EQ(env.world.store().getInt("Playerdamage0"), 3);
}

TEST(Upgrades, AFighterNotOwnedShowsNoUpgradeButtons) {
    MenuTestWorld env;
    env.openMenu();
    // Browses to fighter 1, which a fresh save does not own. Its values are still shown, only the
    // buttons are missing.
    env.press("/Canvas/FighterShop/Next");
    for (const char* row : {"Damage", "Health", "Speed"})
        EXPECT_FALSE(env.shown(std::string("/Canvas/FighterUpgrades/Frame/") + row + "/Upgrade")) << row;
    EXPECT_EQ(env.textOf("/Canvas/FighterUpgrades/Frame/Health/Value"), "60 ") << "the shown fighter's values";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(UpgradeAssets, AMissingOrUnsoundLadderIsAnErrorNamingItAndSellsNothing) {
    MenuTestWorld env;
    env.world.store().setInt("coins", 1000);
    engine::SceneObject& holder = env.world.createObject("Upgrades");
    // The object is inactive while the component is added, so the asset names can be filled in
    // before activation starts it up.
    holder.setActive(false);
    auto* upgrades = holder.addComponent<PlayerUpgradeSystem>();
    // Two failures at once: the first asset has more prices than step values, the second does not
    // exist. Both must be reported, so the first may not end the checking.
    upgrades->Upgrade = {"LadderShort", "Nowhere"};
    holder.setActive(true);
    env.world.frame(MenuTestWorld::Frame);

    EXPECT_TRUE(env.log.has(engine::log::Level::Error, {"LadderShort", "2 priced steps but only 1 step values"}))
        << env.log.dump();
    EXPECT_TRUE(env.log.has(engine::log::Level::Error, {"\"Nowhere\"", "no PlayerUpgradeManager asset"}));
    // Called directly, since this test opens no menu and has no button to press. With 1000 coins
    // in the store, an unchanged balance shows that the ladder was refused and not merely too
    // dear.
    upgrades->Upgradedamage();
    EXPECT_EQ(env.world.store().getInt("coins"), 1000);
    EXPECT_FALSE(env.world.store().hasKey("Playerdmglevel0"));
}

}  // namespace
}  // namespace game::testing
