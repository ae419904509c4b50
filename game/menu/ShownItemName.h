#pragma once
// A label that names what a menu carousel shows now: the fighter being browsed, the weapon in use, or the
// versus opponent presented. The carousels store only indices; this label turns the index into the name
// from its own list, and writes the text only when the index changes.

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace game {

enum class ShownItem { Fighter, Weapon, Opponent };

}  // namespace game

template <>
struct engine::EnumNames<game::ShownItem> {
    static constexpr std::string_view typeName = "ShownItem";
    static constexpr EnumEntry<game::ShownItem> entries[] = {{"Fighter", game::ShownItem::Fighter},
                                                             {"Weapon", game::ShownItem::Weapon},
                                                             {"Opponent", game::ShownItem::Opponent}};
};

namespace game {

class ShownItemName : public engine::Component {
public:
    static constexpr std::string_view typeName = "ShownItemName";
    static void describe(engine::TypeBuilder<ShownItemName>& type) {
        type.field("item", &ShownItemName::item).field("names", &ShownItemName::names);
    }

    ShownItem item = ShownItem::Fighter;
    std::vector<std::string> names;  // by index; an index without a name shows nothing

protected:
    void onEnable() override;
    void update() override;

private:
    int index() const;
    void show(int shown);

    int shown_ = -1;
};

}  // namespace game
