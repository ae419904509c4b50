/*
 * Changes one pair in the layer table by setting or clearing a bit in both layers' rows, so that
 * collides gives the same answer in either order.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

bool LayerCollisionMatrix::set(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) return false;
    const auto bitOf = [](int layer) { return 1u << static_cast<unsigned>(layer); };
    if (collide) {
        rows_[index(a)] |= bitOf(b);
        rows_[index(b)] |= bitOf(a);
    } else {
        rows_[index(a)] &= ~bitOf(b);
        rows_[index(b)] &= ~bitOf(a);
    }
    return true;
}

}  // namespace engine
