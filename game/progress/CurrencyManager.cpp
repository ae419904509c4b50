/*
 * Keeps the coin balance in the key-value store rather than in a member, so each read and change
 * goes through the store. A change is computed in 64 bits, clamped, written and only then
 * announced, so listeners that read the store find the new value.
 */
#include "game/progress/CurrencyManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/progress/ProgressKeys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {
namespace {

// Balances are 32-bit; a sum beyond the range stops at its end rather than wrapping to the other sign.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyManager::awake() {
    if (instance && instance.get() != this) {
        world().destroy(object());
    } else {
        instance = this;
        world().dontDestroyOnLoad(object());
    }
    engine::KeyValueStore& store = world().store();
    // The marker key limits this to the first run; later runs keep the stored balance, even one of
    // 0.
    if (!store.hasKey(keys::FirstTimeUpdate)) {
        store.setInt(_coinsPref, DefaultCoins);
        store.setInt(keys::FirstTimeUpdate, 1);
    }
}

int CurrencyManager::GetCoins() const { return world().store().getInt(_coinsPref, DefaultCoins); }

void CurrencyManager::AddCoins(int _coins) {
    const std::int64_t balance = GetCoins();
    world().store().setInt(_coinsPref, clampToInt(balance + _coins));
    announce();
}

void CurrencyManager::SubtractCoins(int _coins) { (void)trySubtractCoins(_coins); }

bool CurrencyManager::trySubtractCoins(int _coins) {
    // A balance of 50 pays a price of 50 and leaves 0, while a price of 60 gives -10 and is
    // refused. A negative price adds coins, hence the clamp below.
    const std::int64_t remaining = std::int64_t{GetCoins()} - _coins;
    if (remaining < 0) {
        engine::log::info("'dont have enough coins");
        return false;
    }
    world().store().setInt(_coinsPref, clampToInt(remaining));
    announce();
    return true;
}

void CurrencyManager::announce() {
    if (coinsChangedEvent.hasListeners()) coinsChangedEvent.raise(_coinsPref);
}

}  // namespace game
