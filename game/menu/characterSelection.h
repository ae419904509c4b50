#pragma once
// The fighter carousel: next and previous step through the fighters, whose 3D models take turns on the
// display stand, with the price or "Owned". A fighter not owned can be bought with coins (read and written
// directly under "coins"); an owned one can be selected. `currentPlayer` is the fighter the rest of the game
// uses (the level creates it, the fight reads its values); `selectedPlayer` the one last confirmed with the
// select button, also saved as "SelectedPlayer". Fighter 0 is free and always owned.
//
// Sits on the carousel's panel: every time the panel is shown the select button shows. The icon and name of
// the selected fighter (PlayerIcon, P_Name) follow the selection, not the browsing. Every carousel step sets
// the upgrade panel beside it up for the shown fighter.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class characterSelection : public engine::Component, public selections::characterSelection {
public:
    static constexpr std::string_view typeName = "characterSelection";
    static void describe(engine::TypeBuilder<characterSelection>& type);

    using ObjectRef = engine::Handle<engine::SceneObject>;
    using TextRef = engine::Handle<engine::Text>;

    std::vector<ObjectRef> Player;                            // the fighter models, element = fighter index
    std::vector<engine::Handle<engine::UiImage>> Playerimages;  // icons, parallel to Player
    std::vector<int> PlayerPrice;                             // prices in coins, parallel to Player
    ObjectRef Playerpos;                                      // the stand
    TextRef PriceText;                                        // the shown fighter's price label
    engine::Handle<engine::Button> NextButton, PreviousButton;
    ObjectRef SelectButton, BuyButton;
    std::vector<TextRef> Playernames;                         // names, parallel to Player
    engine::Handle<engine::UiImage> PlayerIcon;               // the selected fighter's icon and name
    TextRef P_Name;
    ObjectRef buyWarning;                                     // the not-enough-coins notice
    static inline engine::Handle<characterSelection> instance;

    void nextPlayer();
    void PreviousPlayer();
    // Selects the shown fighter, saves it and goes to the mode selection.
    void Sel();
    // Buys the shown fighter when the balance covers its price; otherwise the buy warning.
    void Buy();
    // Back to the selected fighter: its model, icon and name.
    void turnonselectedplayer();
    // Redraws the shown fighter, its buttons, labels and arrows.
    void UpdatePlayer();
    // The shown model's animation triggers "Combo1" and "Combo2".
    void playcomboanim1onmainmenu();
    void playcomboanim2onmainmenu();

protected:
    void onEnable() override;
    void start() override;

private:
    bool owned(int fighter) const;
    void showSelectedIdentity();
    void setBuyState(bool isOwned);
    // Sets the upgrade panel up for the shown fighter.
    void refreshUpgrades();
    void playCombo(const std::string& trigger);
};

}  // namespace game
