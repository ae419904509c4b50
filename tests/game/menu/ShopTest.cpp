// The fighter and weapon carousels: on a fresh save fighter 0 and weapon 0 are owned, the arrows stop at the
// ends, a purchase short of coins changes nothing and shows the warning, an exact balance buys, buying does
// not select, selecting saves the fighter and goes to the mode selection, and the icon and name follow the
// selection rather than the browsing. At start-up both carousels show what the game will use.

#include "MenuTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/ui/UiImage.h"
#include "game/menu/PlayerUpgradeManager.h"

namespace game::testing {
namespace {

// Both shop paths end without a slash, because the tests append child paths such as "/Next" or
// "/PricePill/PriceText" to them.
constexpr const char* FighterShop = "/Canvas/FighterShop";
constexpr const char* WeaponShop = "/Canvas/WeaponShop";

// Goes the way a player goes, out of the fighter shop and through the mode selection. The fighter
// shop must therefore be the open panel when this is called, as its Back button is pressed first.
void openWeaponShop(MenuTestWorld& env) {
    env.press("/Canvas/FighterShop/Back");
    env.press("/Canvas/Modes/Shops/Weapons");
}

TEST(Shops, AFreshSaveOwnsTheFirstFighterAndWeapon) {
    MenuTestWorld env;
    env.openMenu();
    EXPECT_EQ(env.world.store().getInt("Player0"), 1);
    EXPECT_EQ(env.world.store().getInt("Weapon0"), 1);
    EXPECT_EQ(env.textOf("/Canvas/FighterShop/PricePill/PriceText"), "Owned");
    EXPECT_EQ(env.textOf("/Canvas/WeaponShop/PricePill/PriceText"), "Owned");
    // Select and Buy stand in the same shop and swap with ownership: an owned fighter offers
    // Select and hides Buy.
    EXPECT_TRUE(env.at("/Canvas/FighterShop/Select").activeSelf());
    EXPECT_FALSE(env.at("/Canvas/FighterShop/Buy").activeSelf());
    EXPECT_TRUE(env.at("/Stage/FighterStand/Fighters/Fighter0").activeSelf());
    EXPECT_EQ(selections::characterSelection::selectedPlayer, 0);
    EXPECT_EQ(env.log.count(engine::log::Level::Error), 0u) << env.log.dump();
}

struct CarouselCase {
    const char* name;
    bool weapons;
    // Must equal the number of models in the scene, since the test walks items - 1 presses to the
    // last one and looks up each model by its index.
    int items;
};
// GoogleTest finds this by the argument's type and prints the name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const CarouselCase& c, std::ostream* out) { *out << c.name; }

class Carousels : public ::testing::TestWithParam<CarouselCase> {};

// Walks one carousel from item 0 to its last item and back, checking at each end that the outward
// arrow is switched off. Both shops run through the same steps, with only the paths and the index
// variable differing.
TEST_P(Carousels, StopAtBothEndsWithTheArrowsNotPressableThere) {
    const CarouselCase& c = GetParam();
    MenuTestWorld env;
    env.openMenu();
    if (c.weapons) openWeaponShop(env);
    const std::string shop = c.weapons ? WeaponShop : FighterShop;
    // A reference, not a copy, so that each later check reads the index as the presses have left
    // it.
    int& shown =
        c.weapons ? selections::WeaponSelection::_currentWeapon : selections::characterSelection::currentPlayer;
    const std::string models = c.weapons ? "/Stage/WeaponStand/Weapons/Weapon" : "/Stage/FighterStand/Fighters/Fighter";

    // The first press stands apart from the loop to show that Previous comes alive as soon as item
    // 0 is left. The loop then adds items - 2 presses: for four fighters 1 + 2 = 3, which ends on
    // index 3.
    env.press(shop + "/Next");
    EXPECT_TRUE(env.component<engine::Button>(shop + "/Previous").interactable);
    for (int i = 1; i < c.items - 1; ++i) env.press(shop + "/Next");
    EXPECT_EQ(shown, c.items - 1);
    EXPECT_FALSE(env.component<engine::Button>(shop + "/Next").interactable);
    EXPECT_FALSE(env.ui.isPressable(env.at(shop + "/Next")));
    // Goes over all the models, so one left standing from an earlier step fails as surely as a
    // missing last one.
    for (int i = 0; i < c.items; ++i)
        EXPECT_EQ(env.at(models + std::to_string(i)).activeSelf(), i == c.items - 1) << "only the shown model stands";
    // As many presses back as there were forward, so the four fighters go from index 3 to 0.
    for (int i = 0; i < c.items - 1; ++i) env.press(shop + "/Previous");
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(env.component<engine::Button>(shop + "/Previous").interactable);
}

INSTANTIATE_TEST_SUITE_P(Shops, Carousels,
                         ::testing::Values(CarouselCase{"Fighters", false, 4}, CarouselCase{"Weapons", true, 3}),
                         CaseName{});

struct PurchaseCase {
    const char* name;
    bool weapons;
    // Both the item's index and the number of Next presses that reach it from item 0.
    int item;
    // The price the menu is expected to ask. The balances of both tests are derived from it, so a
    // changed price in the game has to be changed here too.
    int price;
};
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class Purchases : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchases, ShortOfCoinsChangeNothingAndShowTheWarningForOneSecond) {
    const PurchaseCase& c = GetParam();
    MenuTestWorld env;
    // One coin short is the tightest refusal: for the pipe at 300 the balance is 299. It is stored
    // before the menu opens, so the menu starts with it.
    env.world.store().setInt("coins", c.price - 1);
    // The tests that open the menu with a chosen balance set this key along with the coins, also
    // before openMenu.
    env.world.store().setInt("FirstTimeUpdate", 1);
    env.openMenu();
    if (c.weapons) openWeaponShop(env);
    const std::string shop = c.weapons ? WeaponShop : FighterShop;
    for (int i = 0; i < c.item; ++i) env.press(shop + "/Next");
    // Called for its side effect: it drops the clips heard while opening and browsing, so the
    // check below sees only what Buy plays.
    env.newClips();

    env.press(shop + "/Buy");
    EXPECT_EQ(env.coins(), c.price - 1);
    // Asks for the key itself, since an ownership wrongly written as 0 would look the same through
    // getInt.
    EXPECT_FALSE(env.world.store().hasKey((c.weapons ? "Weapon" : "Player") + std::to_string(c.item)));
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"Sorrysound"});
    EXPECT_TRUE(env.shown("/Canvas/BuyWarning"));
    EXPECT_TRUE(env.at(shop + "/Buy").activeSelf());
    // The two runs bracket the one second: at 0.9 s the warning must still stand, at 1.05 s it
    // must be gone.
    env.run(0.9);
    EXPECT_TRUE(env.shown("/Canvas/BuyWarning"));
    env.run(0.15);
    EXPECT_FALSE(env.shown("/Canvas/BuyWarning"));
}

// The other side of the price boundary: a balance equal to the price is enough, and nothing is
// left over.
TEST_P(Purchases, AnExactBalanceBuysAndShowsTheUpgradeButtons) {
    const PurchaseCase& c = GetParam();
    MenuTestWorld env;
    env.world.store().setInt("coins", c.price);
    env.world.store().setInt("FirstTimeUpdate", 1);
    env.openMenu();
    if (c.weapons) openWeaponShop(env);
    const std::string shop = c.weapons ? WeaponShop : FighterShop;
    // A weapon's upgrade rows sit inside its shop panel, while a fighter's are in a panel of their
    // own.
    const std::string upgrades = c.weapons ? "/Canvas/WeaponShop/Frame/Damage/Upgrade"
                                           : "/Canvas/FighterUpgrades/Frame/Damage/Upgrade";
    for (int i = 0; i < c.item; ++i) env.press(shop + "/Next");
    // An item not yet owned shows its price with a leading space, for example " 1000", where an
    // owned one shows "Owned".
    EXPECT_EQ(env.textOf(shop + "/PricePill/PriceText"), " " + std::to_string(c.price));
    // Hidden before the purchase, so the later check proves that buying is what brings the button
    // up.
    EXPECT_FALSE(env.shown(upgrades));
    env.newClips();

    env.press(shop + "/Buy");
    EXPECT_EQ(env.coins(), 0);
    EXPECT_EQ(env.world.store().getInt((c.weapons ? "Weapon" : "Player") + std::to_string(c.item)), 1);
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"itempur"});
    EXPECT_EQ(env.textOf("/Canvas/TopBar/CoinPill/Coins"), "0 ");
    EXPECT_FALSE(env.at(shop + "/Buy").activeSelf());
    EXPECT_TRUE(env.shown(upgrades));
    EXPECT_EQ(env.textOf(shop + "/PricePill/PriceText"), " " + std::to_string(c.price)) << "until the next redraw";
}

INSTANTIATE_TEST_SUITE_P(Items, Purchases,
                         ::testing::Values(PurchaseCase{"SecondFighter", false, 1, 1000},
                                           PurchaseCase{"LastFighter", false, 3, 3500},
                                           PurchaseCase{"Pipe", true, 1, 300}, PurchaseCase{"Hammer", true, 2, 900}),
                         CaseName{});

TEST(Shops, BuyingDoesNotSelectButSelectingSavesTheFighterAndOpensTheModes) {
    MenuTestWorld env;
    // Enough for the second fighter at 1000, so the purchase itself cannot be what stops the
    // selection.
    env.world.store().setInt("coins", 1500);
    env.world.store().setInt("FirstTimeUpdate", 1);
    env.openMenu();
    env.press("/Canvas/FighterShop/Next");
    env.press("/Canvas/FighterShop/Buy");
    // Browsing and buying have moved on to fighter 1, yet the selection and the name on the mode
    // panel stay with fighter 0.
    EXPECT_EQ(selections::characterSelection::selectedPlayer, 0);
    EXPECT_EQ(env.textOf("/Canvas/Modes/Fighter/Name"), "RICO");
    EXPECT_TRUE(env.at("/Canvas/FighterShop/Select").activeSelf());

    env.press("/Canvas/FighterShop/Select");
    EXPECT_EQ(selections::characterSelection::selectedPlayer, 1);
    EXPECT_EQ(selections::characterSelection::currentPlayer, 1);
    // The stored key matters beyond the variable: it is what the carousel starts from at the next
    // start-up, as a test below shows.
    EXPECT_EQ(env.world.store().getInt("SelectedPlayer"), 1);
    EXPECT_TRUE(env.shown("/Canvas/Modes"));
    EXPECT_FALSE(env.shown("/Canvas/FighterShop"));
    EXPECT_FALSE(env.shown("/Canvas/FighterUpgrades"));
    EXPECT_EQ(env.textOf("/Canvas/Modes/Fighter/Name"), "JAY");
    // The icons are told apart by colour, so the mode panel must carry the colour of roster icon
    // 1.
    EXPECT_EQ(env.component<engine::UiImage>("/Canvas/Modes/Fighter/Icon").color,
              env.component<engine::UiImage>("/Canvas/FighterShop/Roster/Icons/Icon1").color);
    EXPECT_TRUE(env.at("/Stage/FighterStand/Fighters/Fighter1").activeSelf());
}

TEST(Shops, TheNameFollowsTheSelectionAndLeavingBringsTheSelectedFighterBack) {
    MenuTestWorld env;
    env.openMenu();
    env.press("/Canvas/FighterShop/Next");
    env.press("/Canvas/FighterShop/Next");
    EXPECT_EQ(env.textOf("/Canvas/Modes/Fighter/Name"), "RICO");
    EXPECT_EQ(env.textOf("/Canvas/FighterShop/ItemName"), "BRUNO") << "the browsed fighter's own label";
    // Leaving without Select drops the browsing: the shown index falls back from 2 to the selected
    // 0, and the models change with it.
    env.press("/Canvas/FighterShop/Back");
    EXPECT_EQ(selections::characterSelection::currentPlayer, 0);
    EXPECT_TRUE(env.at("/Stage/FighterStand/Fighters/Fighter0").activeSelf());
    EXPECT_FALSE(env.at("/Stage/FighterStand/Fighters/Fighter2").activeSelf());
    EXPECT_TRUE(env.shown("/Canvas/Modes"));
}

TEST(Shops, AtStartUpTheFighterCarouselSellsTheSavedSelectionsSteps) {
    MenuTestWorld env;
    // A save with fighter 2 selected, owned and one damage step bought. The next damage step is
    // then the second one, price index 1.
    env.world.store().setInt("SelectedPlayer", 2);
    env.world.store().setInt("Player2", 1);
    env.world.store().setInt("Playerdamage2", 1);
    env.openMenu();
    EXPECT_EQ(selections::characterSelection::currentPlayer, 2);
    EXPECT_TRUE(env.at("/Stage/FighterStand/Fighters/Fighter2").activeSelf());
    // The expected numbers are read from the asset, so the test holds when the ladder is
    // rebalanced.
    const auto& ladder = *env.world.resources().load<PlayerUpgradeManager>("PlayerUpgradeFighter2");
    EXPECT_EQ(env.textOf("/Canvas/FighterUpgrades/Frame/Damage/Upgrade/Price"), std::to_string(ladder.PlayerDamage[1]));
    // No health was saved for this fighter, so the panel shows the asset's starting value,
    // followed by a space.
    EXPECT_EQ(env.textOf("/Canvas/FighterUpgrades/Frame/Health/Value"),
              std::to_string(ladder.Initialvalofhealth) + " ");
    // Opening the menu also wrote the missing starting speed of the selected fighter.
    EXPECT_TRUE(env.world.store().hasKey("Playerspeedlevel2"));
}

TEST(Shops, AtStartUpTheWeaponCarouselShowsTheWeaponInUse) {
    MenuTestWorld env;
    // Set before the menu opens, because the carousel takes its first item from it. Weapon 2 is
    // not owned here, so the label below shows its price and not "Owned".
    selections::WeaponSelection::_currentWeapon = 2;
    env.openMenu();
    EXPECT_FALSE(env.at("/Stage/WeaponStand/Weapons/Weapon0").activeSelf());
    EXPECT_TRUE(env.at("/Stage/WeaponStand/Weapons/Weapon2").activeSelf());
    EXPECT_EQ(env.textOf("/Canvas/WeaponShop/PricePill/PriceText"), " 900");
    EXPECT_EQ(env.textOf("/Canvas/WeaponShop/Frame/Damage/Value"), "28 ");
    openWeaponShop(env);
    EXPECT_EQ(env.textOf("/Canvas/WeaponShop/ItemName"), "HAMMER");
}

}  // namespace
}  // namespace game::testing
