#pragma once
// What the fighter and the weapon upgrade panels share: the items' ladder assets in item-index order, loaded and
// checked at awake, and the selling of their steps. Each ladder keeps its value and the count of steps bought in
// the progress store, under its own keys followed by the item index; an item is sold upgrades only once owned
// (its "owned" key is 1). The panel keeps the counters and the buttons, which are its content's fields.

#include "engine/core/Handle.h"
#include "game/menu/UpgradeLadder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class KeyValueStore;
class SceneObject;
}  // namespace engine

namespace game {

class CurrencyManager;

class UpgradeShop {
public:
    using ObjectRef = engine::Handle<engine::SceneObject>;

    struct LadderKeys {
        std::string_view value;  // the value the fight reads
        std::string_view step;   // the steps bought
    };

    // `item` names an item in messages ("fighter"); `assetType` is the ladders' asset type, for messages too.
    UpgradeShop(std::string_view item, std::string_view assetType, std::string_view ownedKey,
                std::array<LadderKeys, UpgradeLadders::Count> keys);

    // Loads the assets named in `names` with `load(name)`; a missing or unsound one is logged and left empty.
    template <class Load>
    void loadAll(const engine::Component& owner, const std::vector<std::string>& names, Load load) {
        ladders_.clear();
        for (const std::string& name : names) ladders_.push_back(checked(owner, name, load(name)));
    }

    // The ladders of an item; nullptr (logged) when it has none or its asset is missing or unsound.
    const UpgradeLadders* ladderOf(const engine::Component& owner, int item) const;

    // The steps of ladder `ladder` bought for `item`.
    int bought(const engine::KeyValueStore& store, int ladder, int item) const;
    // Stores the item's starting values where they are missing; present values stay.
    void storeStarts(const engine::Component& owner, engine::KeyValueStore& store, int item) const;
    // Shows every button, then hides each whose ladder cannot be climbed: the item is not owned, has no
    // ladders, or the ladder is at its end. Button i belongs to ladder i.
    void showButtons(const engine::Component& owner, const engine::KeyValueStore& store, int item,
                     const std::vector<ObjectRef>& buttons) const;
    static void setButtons(const std::vector<ObjectRef>& buttons, bool shown);

    struct Sale {
        CurrencyManager* coins;
        int price;
        const UpgradeLadders* ladders;
        int item;
        int ladder;
    };
    // The sale of step `step` of ladder `ladder`, when there is such a step, a coin service and coins enough;
    // too few coins start the buy warning on `owner`. Nothing is changed.
    std::optional<Sale> offer(engine::Component& owner, int item, int ladder, int step,
                              const ObjectRef& buyWarning) const;
    // Adds the sold step's amount to the item's value, counts the step in `step` and stores the count.
    void climb(engine::KeyValueStore& store, const Sale& sale, int& step) const;

private:
    const UpgradeLadders* checked(const engine::Component& owner, const std::string& name,
                                  const UpgradeLadders* ladders) const;

    std::string item_;
    std::string assetType_;
    std::string_view ownedKey_;
    std::array<LadderKeys, UpgradeLadders::Count> keys_;
    std::vector<const UpgradeLadders*> ladders_;
};

}  // namespace game
