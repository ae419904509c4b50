#pragma once
// A text resource: one string loaded by name from content/assets, {"type": "TextAsset", "text": "..."}. The
// enemies draw their display names from the one called "EnemyNames", one name per line.

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

class TextAsset : public engine::Asset {
public:
    static constexpr std::string_view typeName = "TextAsset";
    static void describe(engine::TypeBuilder<TextAsset>& type) { type.field("text", &TextAsset::text); }

    std::string text;
};

}  // namespace game
