/*
 * Keeps the one counter that the lookup templates share.
 */
#include "engine/core/ComponentLookup.h"

namespace engine::lookup_detail {

std::size_t nextLookupId() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace engine::lookup_detail
