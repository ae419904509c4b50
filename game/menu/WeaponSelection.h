#pragma once
// The weapon carousel, built like the fighter carousel but without a select step: the weapon shown last is
// the weapon in use (`_currentWeapon`), whose damage and durability the level's weapon pickups take. A weapon
// not owned can be bought with coins (read and written directly under "coins"); weapon 0 is free and always
// owned. Every carousel step sets the weapon upgrade panel up for the shown weapon.
//
// At start-up the carousel draws the weapon in use, so that its model, price label and upgrade panel agree
// with the weapon the level will use, also when the player comes back from a level with another weapon.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class WeaponSelection : public engine::Component, public selections::WeaponSelection {
public:
    static constexpr std::string_view typeName = "WeaponSelection";
    static void describe(engine::TypeBuilder<WeaponSelection>& type) {
        type.field("Player", &WeaponSelection::Player)
            .field("PlayerPrice", &WeaponSelection::PlayerPrice)
            .field("Playerpos", &WeaponSelection::Playerpos)
            .field("PriceText", &WeaponSelection::PriceText)
            .field("NextButton", &WeaponSelection::NextButton)
            .field("PreviousButton", &WeaponSelection::PreviousButton)
            .field("BuyButton", &WeaponSelection::BuyButton)
            .field("buyWarning", &WeaponSelection::buyWarning)
            .operation("nextPlayer", &WeaponSelection::nextPlayer)
            .operation("PreviousPlayer", &WeaponSelection::PreviousPlayer)
            .operation("UpdatePlayer", &WeaponSelection::UpdatePlayer)
            .operation("Buy", &WeaponSelection::Buy);
    }

    using ObjectRef = engine::Handle<engine::SceneObject>;

    std::vector<ObjectRef> Player;    // the weapon models, element = weapon index
    std::vector<int> PlayerPrice;     // prices in coins, parallel to Player
    ObjectRef Playerpos;              // the stand
    engine::Handle<engine::Text> PriceText;
    engine::Handle<engine::Button> NextButton, PreviousButton;
    ObjectRef BuyButton;
    ObjectRef buyWarning;
    static inline engine::Handle<WeaponSelection> instance;

    void nextPlayer();
    void PreviousPlayer();
    void UpdatePlayer();
    void Buy();

protected:
    void awake() override;
    void start() override;

private:
    bool owned(int weapon) const;
    void refreshUpgrades();
};

}  // namespace game
