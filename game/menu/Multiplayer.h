#pragma once
// The versus presentation, shown when the pretend search ends: a random opponent with random-looking strength
// bars beside the player's own (from the fighter's stored values), a five-second countdown with its draining
// ring, then the level loads and the versus controller reads `selectedenemy`. With at least 50 coins the
// player may re-roll the opponent (no coins are taken): a three-second search overlay, then a new presentation
// with a fresh countdown.
//
// Showing the panel that holds this component starts the presentation; hiding it ends its routines.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class Multiplayer : public engine::Component, public selections::Multiplayer {
public:
    static constexpr std::string_view typeName = "Multiplayer";
    static void describe(engine::TypeBuilder<Multiplayer>& type);

    using ObjectRef = engine::Handle<engine::SceneObject>;
    using SliderRef = engine::Handle<engine::Slider>;

    std::vector<ObjectRef> Enemylist;     // the opponents' display objects; one is shown at a time
    ObjectRef LoadingScreenforrespwan;    // the overlay of a re-roll
    ObjectRef Oppfoundtxt;                // the caption announcing the opponent
    SliderRef PlayerAttackFillBar, PlayerSpeedFillBar, PlayerHealthFillBar;
    SliderRef EnemyAttackFillbar, EnemySpeedFillBar, EnemyHealthFillBar;
    engine::Handle<engine::UiImage> TimerImg;  // the countdown ring, by its fill amount
    engine::Handle<engine::Text> Coutdown;     // the countdown number
    int i = 0;                     // the presented opponent
    float currenttime = 5.0f;      // seconds left
    int integernum = 0;            // currenttime rounded, as shown
    bool stoptime = false;         // set by a re-roll to end the countdown

    // Lowest balance that allows a re-roll.
    static constexpr int RerollCoins = 50;
    static constexpr float CountdownSeconds = 5.0f;

    // The re-roll button: "Multisound", then (with 50 coins or more) the re-roll.
    void Respawn();

protected:
    void onEnable() override;

private:
    engine::Routine showopponent();
    engine::Routine reroll();
    void setBar(const SliderRef& bar, float value, std::string_view name);
    void showCountdown(bool shown);
};

}  // namespace game
