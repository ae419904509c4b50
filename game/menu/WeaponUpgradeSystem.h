#pragma once
// Sells the damage, durability and speed steps of the weapon shown in the weapon carousel
// (WeaponSelection::_currentWeapon), as PlayerUpgradeSystem does for fighters but with whole values and no
// level-up effect. Each weapon's ladders come from its UpgradeManager asset, named in `Upgrade` in
// weapon-index order. The values live under "damage", "dura" and "speed" followed by the weapon index (the
// level's weapon pickups read the first two), the steps bought under "CurrentdmgLevel", "CurrentduraLevel" and
// "CurrentspeedLevel".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/menu/UpgradeManager.h"
#include "game/menu/UpgradeShop.h"

#include <string>
#include <vector>

namespace game {

class WeaponUpgradeSystem : public engine::Component {
public:
    static constexpr std::string_view typeName = "WeaponUpgradeSystem";
    static void describe(engine::TypeBuilder<WeaponUpgradeSystem>& type);

    WeaponUpgradeSystem();

    using ObjectRef = engine::Handle<engine::SceneObject>;

    std::vector<std::string> Upgrade;  // the weapons' ladder assets by name, element = weapon index
    std::vector<ObjectRef> buttons;    // 0 damage, 1 durability, 2 speed
    ObjectRef buyWarning;
    // The shown weapon's step counts: the next step of each ladder.
    int CurrentPricefordmg = 0;
    int CurrentPricefordura = 0;
    int CurrentPriceforspeed = 0;
    static inline engine::Handle<WeaponUpgradeSystem> instance;

    void Upgradedamage();
    void Upgradedura();
    void Upgradespeed();
    void onstartbuttonCheck();
    void initialvaluesofweapons();
    void buttonoff();
    void buttonon();

    void loadStepCounters();
    // The ladders of a weapon; nullptr (logged) when it has none or its asset is missing or unsound.
    const UpgradeManager* ladderOf(int weapon) const;

    enum class Value { Damage, Durability, Speed };

protected:
    void awake() override;
    void start() override;

private:
    void buy(Value value);
    int& counter(Value value);

    UpgradeShop shop_;  // the ladders, loaded from Upgrade at awake
};

}  // namespace game
