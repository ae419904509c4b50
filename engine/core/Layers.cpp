/*
 * Maps layer indices to names and back by scanning a fixed array in which an empty string marks an
 * unnamed slot.
 */
#include "engine/core/Layers.h"

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::nameToLayer(std::string_view name) const {
    // Without this test an empty name would match the first unnamed slot, index 3 with the
    // built-in names.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < Count ? names_[static_cast<std::size_t>(layer)] : none;
}

bool Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return false;
    const int existing = nameToLayer(name);
    // Giving a layer its own name again passes. An empty name looks up as -1, so it is never taken
    // and clears the slot.
    if (existing >= 0 && existing != layer) return false;
    names_[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask result;
    // An unknown name gives -1, which LayerMask::of turns into no bits. With the built-in names,
    // "Water" and "UI" set bits 4 and 5, giving 0x30.
    for (auto name : names) result = result | LayerMask::of(nameToLayer(name));
    return result;
}

}  // namespace engine
