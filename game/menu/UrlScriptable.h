#pragma once
// A link of the menu, as a small data asset (content/assets/): the address a link button opens and the
// picture the button shows (a name in content/textures/, or empty for the button's own look).

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

class UrlScriptable : public engine::Asset {
public:
    static constexpr std::string_view typeName = "UrlScriptable";
    static void describe(engine::TypeBuilder<UrlScriptable>& type) {
        type.field("Url", &UrlScriptable::Url).field("icon", &UrlScriptable::icon);
    }

    std::string Url;
    std::string icon;
};

}  // namespace game
