#pragma once
// Small calls the level manager's sequences share: writing a panel text, the ads of the level's controls and
// the button click. A missing text or ad facade is logged and the step skipped.

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace game::levelcalls {

// Sets the text; an unset reference is logged as a warning naming the field.
void setText(const engine::Handle<engine::Text>& text, const std::string& value, std::string_view fieldName,
             const engine::Component& owner);
// The ad facade's interstitial, when there is a facade.
void showInterstitial();
// The ad facade's video ad (network B), when there is a facade.
void showVideoAd();
// The sound of a pressed button.
void click();

}  // namespace game::levelcalls
