#pragma once
// Which of the 32 layers collide with which: a symmetric table, every pair colliding until told otherwise.
// It decides contacts and trigger overlaps between bodies; queries go by their own layer mask instead.

#include "engine/core/Layers.h"

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(LayerMask::all().bits); }

    // False for a layer outside 0 to 31.
    bool collides(int a, int b) const { return inRange(a) && inRange(b) && ((rows_[index(a)] >> b) & 1u) != 0; }
    // Sets both directions; returns false (changing nothing) for a layer outside 0 to 31.
    [[nodiscard]] bool set(int a, int b, bool collide);
    // The layers that collide with `layer`.
    LayerMask row(int layer) const { return inRange(layer) ? LayerMask{rows_[index(layer)]} : LayerMask{}; }

private:
    static bool inRange(int layer) { return layer >= 0 && layer < Layers::Count; }
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer); }

    std::array<std::uint32_t, Layers::Count> rows_{};
};

}  // namespace engine
