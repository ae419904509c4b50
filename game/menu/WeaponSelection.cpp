/*
 * Steps through the weapons, shows the current one and sells it. The index is shared static state,
 * which other code such as ShownItemName reads directly. Each step changes the index, then
 * UpdatePlayer clamps it and redraws, then refreshUpgrades sets up the upgrade panel; that order
 * matters because the panel must see the clamped index.
 */
#include "game/menu/WeaponSelection.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/progress/BuyWarning.h"
#include "game/menu/Carousel.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/WeaponUpgradeSystem.h"
#include "game/menu/weaponstatusatstart.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"

namespace game {
namespace {

// The balance label belongs to the main menu; without a menu or label the text is dropped.
void setCoinLabel(const std::string& text) {
    if (MainMangaer* menu = MainMangaer::instance.get())
        if (engine::Text* label = menu->Pricetext.get()) label->text = text;
}

}  // namespace

void WeaponSelection::awake() { instance = this; }

void WeaponSelection::start() {
    if (_currentWeapon == 0) {
        // Stored before UpdatePlayer, which reads ownership to choose the buy button and the price
        // label.
        world().store().setInt(keys::indexed(keys::Weapon, 0), 1);
        if (engine::Text* label = PriceText.get()) label->text = "Owned";
    }
    UpdatePlayer();
    refreshUpgrades();
}

// Only a stored 1 counts as owned; a missing key reads as 0.
bool WeaponSelection::owned(int weapon) const {
    return world().store().getInt(keys::indexed(keys::Weapon, weapon), 0) == 1;
}

void WeaponSelection::nextPlayer() {
    // May run one past the last weapon; UpdatePlayer clamps it before it is used.
    ++_currentWeapon;
    UpdatePlayer();
    refreshUpgrades();
}

void WeaponSelection::PreviousPlayer() {
    if (_currentWeapon > 0) --_currentWeapon;
    UpdatePlayer();
    refreshUpgrades();
}

void WeaponSelection::refreshUpgrades() {
    WeaponUpgradeSystem* upgrades = WeaponUpgradeSystem::instance.get();
    if (!upgrades) {
        engine::log::warning(describeOwner(*this) + ": no WeaponUpgradeSystem in play beside the carousel");
        // Leaves the status panel unrefreshed too, whereas a missing status panel below is skipped
        // silently.
        return;
    }
    upgrades->loadStepCounters();
    if (!owned(_currentWeapon)) upgrades->buttonoff();
    upgrades->onstartbuttonCheck();
    upgrades->initialvaluesofweapons();
    if (weaponstatusatstart* status = weaponstatusatstart::instance.get()) status->Updatesliderandtext();
}

void WeaponSelection::UpdatePlayer() {
    // Clamped first, because the ownership key, the price and the model below all use this index.
    _currentWeapon = menu::clampIndex(_currentWeapon, Player.size());
    const bool isOwned = owned(_currentWeapon);
    setReferenceActive(BuyButton, !isOwned, "BuyButton", *this);
    setCoinLabel(menu::balanceLabel(world().store().getInt(keys::coins, 0)));
    // A weapon beyond the price list is drawn with price 0, but Buy refuses to sell it.
    const int price = _currentWeapon < static_cast<int>(PlayerPrice.size())
                          ? PlayerPrice[static_cast<std::size_t>(_currentWeapon)]
                          : 0;
    if (engine::Text* label = PriceText.get()) label->text = menu::priceLabel(isOwned, price);
    menu::showOnStand(Player, _currentWeapon, Playerpos, *this);
    menu::setArrows(PreviousButton, NextButton, _currentWeapon, Player.size());
}

void WeaponSelection::Buy() {
    engine::KeyValueStore& store = world().store();
    const int coins = store.getInt(keys::coins, 0);
    // Checked before the price is read, so a missing price changes nothing in the store.
    if (_currentWeapon < 0 || _currentWeapon >= static_cast<int>(PlayerPrice.size())) {
        engine::log::error(describeOwner(*this) + ": PlayerPrice has no price for weapon " +
                           std::to_string(_currentWeapon));
        return;
    }
    const int price = PlayerPrice[static_cast<std::size_t>(_currentWeapon)];
    // Exactly enough coins will do: 300 coins buy a weapon priced 300 and leave 0, while 299 only
    // start the warning.
    if (coins < price) {
        startRoutine(showBuyWarning(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    // The balance read at the top is reused for the store and the label, so both show the same
    // result: 500 coins less 300 give 200.
    store.setInt(keys::coins, coins - price);
    store.setInt(keys::indexed(keys::Weapon, _currentWeapon), 1);
    setCoinLabel(std::to_string(coins - price) + " ");
    setReferenceActive(BuyButton, false, "BuyButton", *this);
    // The weapon is stored as owned by now, so its upgrade buttons can be turned on without a
    // carousel step.
    if (WeaponUpgradeSystem* upgrades = WeaponUpgradeSystem::instance.get()) upgrades->buttonon();
}

}  // namespace game
