#pragma once
// The label that shows a coin balance. It fills itself once at start and then follows coinsChangedEvent;
// balances changed directly in the store (purchases) show only at the next event.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class CurrencyUi : public engine::Component {
public:
    static constexpr std::string_view typeName = "CurrencyUi";
    static void describe(engine::TypeBuilder<CurrencyUi>& type) {
        type.field("_currencyText", &CurrencyUi::_currencyText)
            .operation("UpdateCurrnecyUi", &CurrencyUi::UpdateCurrnecyUi);
    }

    // The text control that shows the balance.
    engine::Handle<engine::Text> _currencyText;

    // Shows the whole number stored under `_currencyName` (0 when missing).
    void UpdateCurrnecyUi(std::string _currencyName);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    bool _updatedOnce = false;
};

}  // namespace game
