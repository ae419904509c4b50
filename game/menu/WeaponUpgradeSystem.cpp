#include "game/menu/WeaponUpgradeSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/BuyWarning.h"
#include "game/menu/weaponstatusatstart.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {
namespace {

using Value = WeaponUpgradeSystem::Value;

struct ValueRow {
    Value value;
    std::string_view valueKey;
    std::string_view stepKey;
    int button;
};

constexpr ValueRow Rows[] = {{Value::Damage, keys::damage, keys::CurrentdmgLevel, 0},
                             {Value::Durability, keys::dura, keys::CurrentduraLevel, 1},
                             {Value::Speed, keys::speed, keys::CurrentspeedLevel, 2}};

const ValueRow& rowOf(Value value) { return Rows[static_cast<int>(value)]; }

const std::vector<int>& pricesOf(const UpgradeManager& ladder, Value value) {
    switch (value) {
    case Value::Damage: return ladder.Weapondamegeprice;
    case Value::Durability: return ladder.Weaponduraprice;
    case Value::Speed: break;
    }
    return ladder.Weaponspeedprice;
}

const std::vector<int>& stepsOf(const UpgradeManager& ladder, Value value) {
    switch (value) {
    case Value::Damage: return ladder.damagevalus;
    case Value::Durability: return ladder.duravalues;
    case Value::Speed: break;
    }
    return ladder.speedvalues;
}

int shownWeapon() { return selections::WeaponSelection::_currentWeapon; }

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

void WeaponUpgradeSystem::awake() {
    instance = this;
    ladders_.clear();
    for (const std::string& name : Upgrade) {
        const auto* ladder = world().resources().load<UpgradeManager>(name);
        if (!ladder) {
            engine::log::error(describeOwner(*this) + ": Upgrade names \"" + name +
                               "\", which is no UpgradeManager asset in content/assets");
        } else if (const std::string problem = ladder->problem(); !problem.empty()) {
            engine::log::error(describeOwner(*this) + ": the asset \"" + name + "\": " + problem);
            ladder = nullptr;
        }
        ladders_.push_back(ladder);
    }
    initialvaluesofweapons();
    loadStepCounters();
}

void WeaponUpgradeSystem::start() { onstartbuttonCheck(); }

const UpgradeManager* WeaponUpgradeSystem::ladderOf(int weapon) const {
    if (weapon < 0 || weapon >= static_cast<int>(ladders_.size())) {
        engine::log::error(describeOwner(*this) + ": Upgrade has no ladder for weapon " + std::to_string(weapon) +
                           " (it has " + std::to_string(ladders_.size()) + ")");
        return nullptr;
    }
    return ladders_[static_cast<std::size_t>(weapon)];
}

int& WeaponUpgradeSystem::counter(Value value) {
    switch (value) {
    case Value::Damage: return CurrentPricefordmg;
    case Value::Durability: return CurrentPricefordura;
    case Value::Speed: break;
    }
    return CurrentPriceforspeed;
}

void WeaponUpgradeSystem::loadStepCounters() {
    const engine::KeyValueStore& store = world().store();
    for (const ValueRow& row : Rows) counter(row.value) = store.getInt(keys::indexed(row.stepKey, shownWeapon()), 0);
}

void WeaponUpgradeSystem::initialvaluesofweapons() {
    const int w = shownWeapon();
    const UpgradeManager* ladder = ladderOf(w);
    if (!ladder) return;
    engine::KeyValueStore& store = world().store();
    const int starts[] = {ladder->initialvaluedmg, ladder->initialvaluedura, ladder->initialcaluespeed};
    for (const ValueRow& row : Rows) {
        const std::string key = keys::indexed(row.valueKey, w);
        if (!store.hasKey(key)) store.setInt(key, starts[static_cast<int>(row.value)]);
    }
}

bool WeaponUpgradeSystem::isUnlocked(int _playerNo) const {
    return world().store().getInt(keys::indexed(keys::Weapon, _playerNo), 0) == 1;
}

bool WeaponUpgradeSystem::isMaxed(Value value, int _playerNo) const {
    const UpgradeManager* ladder = ladderOf(_playerNo);
    if (!ladder) return true;
    const int bought = world().store().getInt(keys::indexed(rowOf(value).stepKey, _playerNo), 0);
    return bought >= static_cast<int>(pricesOf(*ladder, value).size());
}

void WeaponUpgradeSystem::setButtons(bool shown) {
    for (const ObjectRef& button : buttons)
        if (engine::SceneObject* target = button.get()) target->setActive(shown);
}

void WeaponUpgradeSystem::onstartbuttonCheck() {
    setButtons(true);
    const int w = shownWeapon();
    const bool owned = isUnlocked(w);
    for (const ValueRow& row : Rows) {
        if (owned && !isMaxed(row.value, w)) continue;
        if (row.button < static_cast<int>(buttons.size()))
            if (engine::SceneObject* button = buttons[static_cast<std::size_t>(row.button)].get())
                button->setActive(false);
    }
}

void WeaponUpgradeSystem::buttonoff() { setButtons(false); }

void WeaponUpgradeSystem::buttonon() { setButtons(true); }

void WeaponUpgradeSystem::Upgradedamage() { buy(Value::Damage); }

void WeaponUpgradeSystem::Upgradedura() { buy(Value::Durability); }

void WeaponUpgradeSystem::Upgradespeed() { buy(Value::Speed); }

void WeaponUpgradeSystem::buy(Value value) {
    const int w = shownWeapon();
    const UpgradeManager* ladder = ladderOf(w);
    if (!ladder) return;
    const std::vector<int>& prices = pricesOf(*ladder, value);
    int& step = counter(value);
    if (step < 0 || step >= static_cast<int>(prices.size())) {
        engine::log::warning(describeOwner(*this) + ": weapon " + std::to_string(w) + " has no step " +
                             std::to_string(step) + " on that ladder to sell");
        return;
    }
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins) {
        engine::log::error(describeOwner(*this) + ": no CurrencyManager in play, so nothing can be bought");
        return;
    }
    const int price = prices[static_cast<std::size_t>(step)];
    if (coins->GetCoins() < price) {
        startRoutine(menu::showBuyWarning(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    engine::KeyValueStore& store = world().store();
    const ValueRow& row = rowOf(value);
    const std::string valueKey = keys::indexed(row.valueKey, w);
    store.setInt(valueKey, store.getInt(valueKey) + stepsOf(*ladder, value)[static_cast<std::size_t>(step)]);
    ++step;
    store.setInt(keys::indexed(row.stepKey, w), step);

    if (weaponstatusatstart* status = weaponstatusatstart::instance.get())
        status->Updatesliderandtext();
    else
        engine::log::warning(describeOwner(*this) +
                             ": no weaponstatusatstart in play, so the new values are not shown");
    onstartbuttonCheck();
    coins->SubtractCoins(price);
}

}  // namespace game
