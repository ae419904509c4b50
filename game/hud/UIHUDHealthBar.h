#pragma once
// A HUD health bar: the fighter's (isPlayer), following units tagged "Player", or the bar of the enemy under
// attack, following units tagged "Enemy". Both listen to HealthSystem::onHealthChange while enabled.
//
// The fighter's bar shows at start the portrait and name of the fighter the level says was chosen (its
// Characters element for the chosen fighter index); outside a level, of `fighterPrototype` or the prototype
// ShowFighter is given.
// The enemy bar hides its visuals one frame after it starts; a hit on an enemy shows them with that enemy's
// `enemyName` and `Enemyimage` (from the enemy's IEnemyPortrait; empty without one), and a percentage of 0
// hides them again 2 seconds later. Hiding deactivates the visuals' objects, never the bar's own object or one
// above it, so the bar goes on listening.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class SceneObject;
}

namespace game {

class UIHUDHealthBar : public engine::Component {
public:
    static constexpr std::string_view typeName = "UIHUDHealthBar";
    static void describe(engine::TypeBuilder<UIHUDHealthBar>& type) {
        type.field("nameField", &UIHUDHealthBar::nameField)
            .field("playerPortrait", &UIHUDHealthBar::playerPortrait)
            .field("HpBar", &UIHUDHealthBar::HpBar)
            .field("isPlayer", &UIHUDHealthBar::isPlayer)
            .field("fighterPrototype", &UIHUDHealthBar::fighterPrototype)
            .operation("ShowFighter", &UIHUDHealthBar::ShowFighter)
            .operation("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy);
    }

    engine::Handle<engine::Text> nameField;         // the unit's name
    engine::Handle<engine::UiImage> playerPortrait; // the unit's portrait
    engine::Handle<engine::Slider> HpBar;           // the hit points, 0..1
    bool isPlayer = true;                           // the fighter's bar; otherwise the enemy bar
    // The fighter's bar only: the prototype whose HealthSystem portrait and name it shows at start.
    engine::Handle<engine::SceneObject> fighterPrototype;

    // Shows the HUDPortrait and PlayerName of the prototype's HealthSystem (a warning when it has none) and
    // remembers it as fighterPrototype.
    void ShowFighter(engine::SceneObject* prototype);
    // Hides the bar's visuals (the enemy bar's delayed hide).
    void HideOnDestroy();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    void onHealthChange(float percentage, engine::SceneObject* unit);
    void showFighterOf(const engine::SceneObject* prototype);
    void showEnemy(float percentage, engine::SceneObject& enemy);
    void setVisualsActive(bool active);
    engine::Routine hideNextFrame();
};

}  // namespace game
