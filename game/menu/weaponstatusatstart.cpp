/*
 * Draws the shown weapon's values and next prices from the key-value store, with the prices
 * themselves taken from the ladder held by WeaponUpgradeSystem. It draws once at start and again
 * whenever Updatesliderandtext is called, as buy does after a purchase.
 */
#include "game/menu/weaponstatusatstart.h"

#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/menu/StatusText.h"
#include "game/menu/WeaponUpgradeSystem.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {

void weaponstatusatstart::awake() { instance = this; }

void weaponstatusatstart::start() { Updatesliderandtext(); }

void weaponstatusatstart::Updatesliderandtext() {
    using namespace menu;
    // Read once, so values, step counts and ladder all belong to the same weapon.
    const int w = selections::WeaponSelection::_currentWeapon;
    const engine::KeyValueStore& store = world().store();
    const int values[] = {store.getInt(keys::indexed(keys::damage, w)), store.getInt(keys::indexed(keys::dura, w)),
                          store.getInt(keys::indexed(keys::speed, w))};
    setText(damage, std::to_string(values[0]) + " ");
    setText(dura, std::to_string(values[1]) + " ");
    setText(speed, std::to_string(values[2]) + " ");
    setSlider(damageslider, static_cast<float>(values[0]));
    setSlider(duraslider, static_cast<float>(values[1]));
    setSlider(speedslider, static_cast<float>(values[2]));

    const WeaponUpgradeSystem* upgrades = WeaponUpgradeSystem::instance.get();
    const UpgradeManager* ladder = upgrades ? upgrades->ladderOf(w) : nullptr;
    // Text and sliders are already drawn by now; without a ladder only the price labels keep their
    // old text.
    if (!ladder) return;
    // The stored step count picks the price: a count of 2 is still within LastPricedStep, while 3
    // leaves the label alone.
    showNextPrice(currdamageprice, ladder->Weapondamegeprice, store.getInt(keys::indexed(keys::CurrentdmgLevel, w)),
                  LastPricedStep);
    showNextPrice(currduraprice, ladder->Weaponduraprice, store.getInt(keys::indexed(keys::CurrentduraLevel, w)),
                  LastPricedStep);
    showNextPrice(currspeedprice, ladder->Weaponspeedprice, store.getInt(keys::indexed(keys::CurrentspeedLevel, w)),
                  LastPricedStep);
}

}  // namespace game
