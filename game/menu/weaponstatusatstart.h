#pragma once
// The status panel beside the weapon carousel: the shown weapon's damage, durability and speed as whole
// numbers followed by a space, the same values on sliders (ranges are scene data), and each value's next
// price while its step count is at most 2 and the ladder goes on (otherwise the label keeps its text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class weaponstatusatstart : public engine::Component {
public:
    static constexpr std::string_view typeName = "weaponstatusatstart";
    static void describe(engine::TypeBuilder<weaponstatusatstart>& type) {
        type.field("damage", &weaponstatusatstart::damage)
            .field("dura", &weaponstatusatstart::dura)
            .field("speed", &weaponstatusatstart::speed)
            .field("damageslider", &weaponstatusatstart::damageslider)
            .field("duraslider", &weaponstatusatstart::duraslider)
            .field("speedslider", &weaponstatusatstart::speedslider)
            .field("currdamageprice", &weaponstatusatstart::currdamageprice)
            .field("currduraprice", &weaponstatusatstart::currduraprice)
            .field("currspeedprice", &weaponstatusatstart::currspeedprice)
            .operation("Updatesliderandtext", &weaponstatusatstart::Updatesliderandtext);
    }

    using TextRef = engine::Handle<engine::Text>;
    using SliderRef = engine::Handle<engine::Slider>;

    TextRef damage, dura, speed;
    SliderRef damageslider, duraslider, speedslider;
    TextRef currdamageprice, currduraprice, currspeedprice;
    static inline engine::Handle<weaponstatusatstart> instance;

    // The highest step count whose next price is shown.
    static constexpr int LastPricedStep = 2;

    // Redraws the panel for the shown weapon.
    void Updatesliderandtext();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
