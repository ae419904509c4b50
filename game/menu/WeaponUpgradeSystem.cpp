/*
 * Sells upgrade steps for the weapon shown in the carousel, working through one UpgradeShop. At
 * awake the ladders are loaded, the shown weapon's start values stored and its step counters read;
 * start then sets up the buttons. Each upgrade operation goes through buy, which asks the shop for
 * an offer, climbs the ladder, redraws the status panel and pays last. The weapon index is read
 * afresh from WeaponSelection on each use, but the counters are not, so loadStepCounters must run
 * after the weapon changes and before a purchase.
 */
#include "game/menu/WeaponUpgradeSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/weaponstatusatstart.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {
namespace {

using Value = WeaponUpgradeSystem::Value;

int shownWeapon() { return selections::WeaponSelection::_currentWeapon; }

// The enum order is the ladder order: Damage is 0, Durability 1 and Speed 2, matching the key
// pairs in the constructor and the buttons list.
int ladderIndex(Value value) { return static_cast<int>(value); }

}  // namespace

void WeaponUpgradeSystem::describe(engine::TypeBuilder<WeaponUpgradeSystem>& type) {
    type.field("Upgrade", &WeaponUpgradeSystem::Upgrade)
        .field("buttons", &WeaponUpgradeSystem::buttons)
        .field("buyWarning", &WeaponUpgradeSystem::buyWarning)
        .field("CurrentPricefordmg", &WeaponUpgradeSystem::CurrentPricefordmg)
        .field("CurrentPricefordura", &WeaponUpgradeSystem::CurrentPricefordura)
        .field("CurrentPriceforspeed", &WeaponUpgradeSystem::CurrentPriceforspeed)
        .operation("Upgradedamage", &WeaponUpgradeSystem::Upgradedamage)
        .operation("Upgradedura", &WeaponUpgradeSystem::Upgradedura)
        .operation("Upgradespeed", &WeaponUpgradeSystem::Upgradespeed)
        .operation("onstartbuttonCheck", &WeaponUpgradeSystem::onstartbuttonCheck)
        .operation("initialvaluesofweapons", &WeaponUpgradeSystem::initialvaluesofweapons)
        .operation("buttonoff", &WeaponUpgradeSystem::buttonoff)
        .operation("buttonon", &WeaponUpgradeSystem::buttonon);
}

WeaponUpgradeSystem::WeaponUpgradeSystem()
    : shop_("weapon", UpgradeManager::typeName, keys::Weapon,
            {{{keys::damage, keys::CurrentdmgLevel},
              {keys::dura, keys::CurrentduraLevel},
              {keys::speed, keys::CurrentspeedLevel}}}) {}

void WeaponUpgradeSystem::awake() {
    instance = this;
    // Runs before initialvaluesofweapons, so that the ladders are in place when the shop is asked
    // to store start values.
    shop_.loadAll(*this, Upgrade,
                  [this](const std::string& name) { return world().resources().load<UpgradeManager>(name); });
    initialvaluesofweapons();
    loadStepCounters();
}

void WeaponUpgradeSystem::start() { onstartbuttonCheck(); }

// The downcast relies on awake's loader supplying nothing but UpgradeManager assets.
const UpgradeManager* WeaponUpgradeSystem::ladderOf(int weapon) const {
    return static_cast<const UpgradeManager*>(shop_.ladderOf(*this, weapon));
}

// Returns a reference so that loadStepCounters can assign through it. Speed breaks out to the
// final return, so every path yields a counter.
int& WeaponUpgradeSystem::counter(Value value) {
    switch (value) {
    case Value::Damage: return CurrentPricefordmg;
    case Value::Durability: return CurrentPricefordura;
    case Value::Speed: break;
    }
    return CurrentPriceforspeed;
}

void WeaponUpgradeSystem::loadStepCounters() {
    for (const Value value : {Value::Damage, Value::Durability, Value::Speed})
        counter(value) = shop_.bought(world().store(), ladderIndex(value), shownWeapon());
}

void WeaponUpgradeSystem::initialvaluesofweapons() { shop_.storeStarts(*this, world().store(), shownWeapon()); }

void WeaponUpgradeSystem::onstartbuttonCheck() { shop_.showButtons(*this, world().store(), shownWeapon(), buttons); }

void WeaponUpgradeSystem::buttonoff() { UpgradeShop::setButtons(buttons, false); }

void WeaponUpgradeSystem::buttonon() { UpgradeShop::setButtons(buttons, true); }

void WeaponUpgradeSystem::Upgradedamage() { buy(Value::Damage); }

void WeaponUpgradeSystem::Upgradedura() { buy(Value::Durability); }

void WeaponUpgradeSystem::Upgradespeed() { buy(Value::Speed); }

void WeaponUpgradeSystem::buy(Value value) {
    int& step = counter(value);
    const auto sale = shop_.offer(*this, shownWeapon(), ladderIndex(value), step, buyWarning);
    // Without a sale nothing further happens: no sound, no climb and no payment.
    if (!sale) return;
    GlobalAudioPlayer::PlaySFX("itempur");
    shop_.climb(world().store(), *sale, step);

    // The redraw has to follow the climb, because the panel reads values and step counts back from
    // the store.
    if (weaponstatusatstart* status = weaponstatusatstart::instance.get())
        status->Updatesliderandtext();
    else
        engine::log::warning(describeOwner(*this) +
                             ": no weaponstatusatstart in play, so the new values are not shown");
    onstartbuttonCheck();
    sale->coins->SubtractCoins(sale->price);
}

}  // namespace game
