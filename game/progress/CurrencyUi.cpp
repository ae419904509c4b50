/*
 * Keeps a text label in step with the stored balance by reading the store again whenever a change
 * is announced. The event carries only a key, and the label shows whichever key it was given last.
 */
#include "game/progress/CurrencyUi.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/progress/CurrencyManager.h"

namespace game {

void CurrencyUi::onEnable() {
    CurrencyManager::coinsChangedEvent.add(this, [this](const std::string& key) { UpdateCurrnecyUi(key); });
}

void CurrencyUi::onDisable() { CurrencyManager::coinsChangedEvent.remove(this); }

void CurrencyUi::start() {
    // An event that came before start has already filled the label.
    if (_updatedOnce) return;
    if (!CurrencyManager::instance) {
        engine::log::warning("No CurrencyManager found for the coin label on " + object().path());
        return;
    }
    UpdateCurrnecyUi(CurrencyManager::instance->_coinsPref);
}

void CurrencyUi::UpdateCurrnecyUi(std::string _currencyName) {
    // Set even when the text is missing, so start does not log the same warning again.
    _updatedOnce = true;
    if (!_currencyText) {
        engine::log::warning("No Text component set on the coin label " + object().path());
        return;
    }
    _currencyText->text = std::to_string(world().store().getInt(_currencyName, 0));
}

}  // namespace game
