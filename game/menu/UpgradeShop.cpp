/*
 * Loads upgrade ladders and sells their steps against the progress store. A sale takes two calls:
 * offer checks the step and the coins and returns a Sale, then climb writes the new value and
 * count. The ladder number ties everything together: it indexes the asset's ladders, the store
 * keys and the buttons, so the three must keep the same order.
 */
#include "game/menu/UpgradeShop.h"

#include "engine/core/Component.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/level/SceneLists.h"
#include "game/progress/BuyWarning.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/ProgressKeys.h"

namespace game {

// The item and asset type names are copied, but the keys stay string views, so their text must
// outlive the shop.
UpgradeShop::UpgradeShop(std::string_view item, std::string_view assetType, std::string_view ownedKey,
                         std::array<LadderKeys, UpgradeLadders::Count> keys)
    : item_(item), assetType_(assetType), ownedKey_(ownedKey), keys_(keys) {}

// Returns nullptr for a bad asset, and loadAll still stores that result, so the later items keep
// their indices.
const UpgradeLadders* UpgradeShop::checked(const engine::Component& owner, const std::string& name,
                                           const UpgradeLadders* ladders) const {
    if (!ladders) {
        engine::log::error(describeOwner(owner) + ": Upgrade names \"" + name + "\", which is no " + assetType_ +
                           " asset in content/assets");
        return nullptr;
    }
    if (const std::string problem = ladders->problem(); !problem.empty()) {
        engine::log::error(describeOwner(owner) + ": the asset \"" + name + "\": " + problem);
        return nullptr;
    }
    return ladders;
}

const UpgradeLadders* UpgradeShop::ladderOf(const engine::Component& owner, int item) const {
    if (item < 0 || item >= static_cast<int>(ladders_.size())) {
        engine::log::error(describeOwner(owner) + ": Upgrade has no ladder for " + item_ + " " +
                           std::to_string(item) + " (it has " + std::to_string(ladders_.size()) + ")");
        return nullptr;
    }
    // May be nullptr for an item whose asset failed its check; that was logged at loading, so
    // callers must test the result.
    return ladders_[static_cast<std::size_t>(item)];
}

int UpgradeShop::bought(const engine::KeyValueStore& store, int ladder, int item) const {
    return store.getInt(keys::indexed(keys_[static_cast<std::size_t>(ladder)].step, item), 0);
}

void UpgradeShop::storeStarts(const engine::Component& owner, engine::KeyValueStore& store, int item) const {
    const UpgradeLadders* ladders = ladderOf(owner, item);
    if (!ladders) return;
    const auto all = ladders->ladders();
    // Keys and ladders are paired by position. A value already raised by earlier upgrades is kept,
    // so calling this again is harmless to it.
    for (std::size_t i = 0; i < all.size(); ++i) all[i].storeStartIfMissing(store, keys::indexed(keys_[i].value, item));
}

void UpgradeShop::setButtons(const std::vector<ObjectRef>& buttons, bool shown) {
    for (const ObjectRef& button : buttons)
        if (engine::SceneObject* target = button.get()) target->setActive(shown);
}

void UpgradeShop::showButtons(const engine::Component& owner, const engine::KeyValueStore& store, int item,
                              const std::vector<ObjectRef>& buttons) const {
    // Everything is shown first because the loop below only hides; a button hidden for the
    // previous item would otherwise stay hidden.
    setButtons(buttons, true);
    const bool owned = store.getInt(keys::indexed(ownedKey_, item), 0) == 1;
    for (int i = 0; i < UpgradeLadders::Count; ++i) {
        if (owned) {
            const UpgradeLadders* ladders = ladderOf(owner, item);
            // With 3 steps, 2 bought keeps the button and 3 bought falls through to hide it.
            // Missing ladders fall through too.
            if (ladders && bought(store, i, item) < ladders->ladders()[static_cast<std::size_t>(i)].steps()) continue;
        }
        // The button list may be shorter than the ladder count, and its handles may be empty.
        if (i < static_cast<int>(buttons.size()))
            if (engine::SceneObject* button = buttons[static_cast<std::size_t>(i)].get()) button->setActive(false);
    }
}

std::optional<UpgradeShop::Sale> UpgradeShop::offer(engine::Component& owner, int item, int ladder, int step,
                                                    const ObjectRef& buyWarning) const {
    const UpgradeLadders* ladders = ladderOf(owner, item);
    if (!ladders) return std::nullopt;
    // A copy is taken because ladders() returns a temporary array; the copy's pointers lead into
    // the asset and stay valid.
    const UpgradeLadder rung = ladders->ladders()[static_cast<std::size_t>(ladder)];
    // Must come before the price lookup below, which indexes the list with this step.
    if (step < 0 || step >= rung.steps()) {
        engine::log::warning(describeOwner(owner) + ": " + item_ + " " + std::to_string(item) + " has no step " +
                             std::to_string(step) + " on that ladder to sell");
        return std::nullopt;
    }
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins) {
        engine::log::error(describeOwner(owner) + ": no CurrencyManager in play, so nothing can be bought");
        return std::nullopt;
    }
    const int price = (*rung.prices)[static_cast<std::size_t>(step)];
    // Coins equal to the price are enough.
    if (coins->GetCoins() < price) {
        owner.startRoutine(showBuyWarning(buyWarning));
        return std::nullopt;
    }
    return Sale{coins, price, ladders, item, ladder};
}

// Neither checks nor takes coins; the sale carries the price and the coin service for the caller.
// `step` must still be the step that was offered.
void UpgradeShop::climb(engine::KeyValueStore& store, const Sale& sale, int& step) const {
    const auto index = static_cast<std::size_t>(sale.ladder);
    sale.ladders->ladders()[index].climb(store, keys::indexed(keys_[index].value, sale.item), step);
    // Counted only after the amount is added, since the old count is the index of the sold step:
    // selling step 1 adds the second amount and stores a count of 2.
    ++step;
    store.setInt(keys::indexed(keys_[index].step, sale.item), step);
}

}  // namespace game
