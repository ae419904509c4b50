#pragma once
// The coin service: one instance that survives scene loads, adds and subtracts coins under its key and
// announces every change through coinsChangedEvent. Later copies in other scenes remove themselves.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

class CurrencyManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "CurrencyManager";
    static void describe(engine::TypeBuilder<CurrencyManager>& type) {
        type.field("DefaultCoins", &CurrencyManager::DefaultCoins)
            .field("_coinsPref", &CurrencyManager::_coinsPref)
            .operation("AddCoins", &CurrencyManager::AddCoins)
            .operation("SubtractCoins", &CurrencyManager::SubtractCoins);
    }

    // Called with the key whose value changed.
    using OnCoinsChangeEvent = engine::Event<const std::string&>;

    static inline engine::Handle<CurrencyManager> instance;
    static inline OnCoinsChangeEvent coinsChangedEvent;

    // The key of the balance.
    std::string _coinsPref = "Coins";

    // Adds to the balance (a negative amount subtracts) and raises the event. No bound, no flush.
    void AddCoins(int _coins);
    // Subtracts when the balance allows it and raises the event; otherwise logs and changes nothing.
    void SubtractCoins(int _coins);
    // The same, saying whether it charged: what a purchase asks before it hands over what was bought.
    [[nodiscard]] bool trySubtractCoins(int _coins);
    // The balance; DefaultCoins when the key is missing.
    int GetCoins() const;

protected:
    void awake() override;

private:
    void announce();

    // The starting balance and the value read when the key is missing.
    int DefaultCoins = 0;
};

}  // namespace game
