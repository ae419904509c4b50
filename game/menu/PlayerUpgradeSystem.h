#pragma once
// Sells the damage, health and speed steps of the fighter shown in the carousel (characterSelection::
// currentPlayer). Each fighter's ladders come from its PlayerUpgradeManager asset, named in `Upgrade` in
// fighter-index order. The values live in the progress store, where the fight reads them ("Playerdmglevel",
// "Playerhealthlevel", "Playerspeedlevel" followed by the fighter index), with the steps bought beside them
// ("Playerdamage", "Playerhealth", "Playerspeed"). A fighter's values are first written from its asset's
// starting values when it is shown, so a fighter never reaches a level without them.
//
// A purchase checks the balance first: too few coins bring the buy warning and change nothing. Otherwise it
// plays "itempur" and the level-up effect, adds the step's value, counts the step, redraws the status panel
// and the buttons, and takes the price through CurrencyManager.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/menu/PlayerUpgradeManager.h"
#include "game/menu/UpgradeShop.h"

#include <string>
#include <vector>

namespace game {

class PlayerUpgradeSystem : public engine::Component {
public:
    static constexpr std::string_view typeName = "PlayerUpgradeSystem";
    static void describe(engine::TypeBuilder<PlayerUpgradeSystem>& type);

    PlayerUpgradeSystem();

    using ObjectRef = engine::Handle<engine::SceneObject>;

    std::vector<std::string> Upgrade;  // the fighters' ladder assets by name, element = fighter index
    ObjectRef LevelUpParticle;         // the level-up effect, restarted by each purchase
    std::vector<ObjectRef> buttons;    // 0 damage, 1 health, 2 speed
    ObjectRef buyWarning;
    // The shown fighter's step counts: the next step of each ladder.
    int CurrentPriceforHealth = 0;
    int CurrentPricefordamage = 0;
    int CurrentPriceforspeed = 0;
    static inline engine::Handle<PlayerUpgradeSystem> instance;

    void Upgradedamage();
    void Upgradedura();
    void Upgradespeed();
    // Shows each upgrade button only when the fighter is owned and that ladder is not at its end.
    void onstartbuttonCheck();
    // Stores the shown fighter's starting values where they are missing; present values stay.
    void initialvalues();
    void buttonoff();
    void buttonon();

    // The three counters from the shown fighter's stored step counts.
    void loadStepCounters();
    // The ladders of a fighter; nullptr (logged) when it has none or its asset is missing or unsound.
    const PlayerUpgradeManager* ladderOf(int fighter) const;

    enum class Stat { Damage, Health, Speed };

protected:
    void awake() override;
    void start() override;

private:
    void buy(Stat stat);
    int& counter(Stat stat);
    engine::Routine levelUp();

    UpgradeShop shop_;  // the ladders, loaded from Upgrade at awake
};

}  // namespace game
