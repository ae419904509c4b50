#pragma once
// The 32 named layers and masks over them. Layer names are project data (content/project.json).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit each.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask all() { return {0xffffffffu}; }
    static constexpr LayerMask of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
public:
    static constexpr int Count = 32;

    // Starts with the engine's built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI"; the rest unnamed until the project names them.
    Layers();

    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    // The empty string for an unnamed layer.
    const std::string& layerToName(int layer) const;
    // Names a layer; false when the index is outside 0 to 31 or the name is taken by another layer.
    bool setName(int layer, std::string name);
    // A mask of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> names_;
};

}  // namespace engine
