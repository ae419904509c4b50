/*
 * Makes Animator and AnimatorParameterToggle known to the given registry; a further animation
 * component would need its own line here.
 */
#include "engine/anim/AnimationTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameterToggle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
void registerAnimationTypes(TypeRegistry& types) {
    types.add<Animator>();
    types.add<AnimatorParameterToggle>();
}
}  // namespace engine
