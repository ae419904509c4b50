#pragma once
// How the menu's status panels write their values and prices, in one place for the fighter and weapon panels.

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game::menu {

// A float with exactly two decimals ("4.50").
std::string twoDecimals(float value);

inline void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.get()) target->text = value;
}

inline void setSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* target = slider.get()) target->setValue(value);
}

// The next step's price on `label` while `bought` is at most `lastPricedStep` and the ladder has that step;
// otherwise the label keeps its text.
void showNextPrice(const engine::Handle<engine::Text>& label, const std::vector<int>& prices, int bought,
                   int lastPricedStep);

}  // namespace game::menu
