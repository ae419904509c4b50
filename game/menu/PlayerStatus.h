#pragma once
// The status panel beside the fighter carousel: the shown fighter's damage and speed with two decimals, its
// health as a whole number followed by a space, the same three values on sliders (their ranges are scene
// data), and the price of each stat's next step while the step count is at most 5 and the ladder goes on
// (otherwise a price label keeps its text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerStatus : public engine::Component {
public:
    static constexpr std::string_view typeName = "PlayerStatus";
    static void describe(engine::TypeBuilder<PlayerStatus>& type) {
        type.field("damage1", &PlayerStatus::damage1)
            .field("dura1", &PlayerStatus::dura1)
            .field("speed1", &PlayerStatus::speed1)
            .field("damageslider1", &PlayerStatus::damageslider1)
            .field("duraslider1", &PlayerStatus::duraslider1)
            .field("speedslider1", &PlayerStatus::speedslider1)
            .field("playercurrdamageprice", &PlayerStatus::playercurrdamageprice)
            .field("playercurrduraprice", &PlayerStatus::playercurrduraprice)
            .field("playercurrspeedprice", &PlayerStatus::playercurrspeedprice)
            .operation("Updatesliderandtextforplayer", &PlayerStatus::Updatesliderandtextforplayer);
    }

    using TextRef = engine::Handle<engine::Text>;
    using SliderRef = engine::Handle<engine::Slider>;

    TextRef damage1, dura1, speed1;  // damage, health, speed
    SliderRef damageslider1, duraslider1, speedslider1;
    TextRef playercurrdamageprice, playercurrduraprice, playercurrspeedprice;  // the next steps' prices
    static inline engine::Handle<PlayerStatus> instance;

    // The highest step count whose next price is shown.
    static constexpr int LastPricedStep = 5;

    // Redraws the panel for the shown fighter.
    void Updatesliderandtextforplayer();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
