/*
 * Builds and serves the lookups that turn content names into indices, so that playback can work
 * with numbers. index() must run after the parameters, states and clips are in place and before a
 * name is looked up.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Bool: return "bool";
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
    }
    return "?";
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    const auto it = parameterIndex_.find(parameterName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::findState(std::string_view stateName) const {
    const auto it = stateIndex_.find(stateName);
    return it == stateIndex_.end() ? -1 : it->second;
}

void AnimatorController::index() {
    parameterIndex_.clear();
    stateIndex_.clear();
    bonePaths.clear();
    // emplace keeps the first entry, so of two parameters with one name the lookup finds the
    // earlier; the same holds for states.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < states.size(); ++i) stateIndex_.emplace(states[i].name, static_cast<int>(i));

    std::map<std::string, int, std::less<>> boneIndex;
    for (AnimatorState& state : states) {
        state.trackBones.clear();
        for (const BoneTrack& track : state.clip->tracks) {
            // The size is the next free index. If one clip keys Hips and Hips/Spine, and the next
            // Hips/Spine and Head, their trackBones are 0, 1 and 1, 2.
            auto [it, added] = boneIndex.emplace(track.path, static_cast<int>(bonePaths.size()));
            if (added) bonePaths.push_back(track.path);
            state.trackBones.push_back(it->second);
        }
    }
}

}  // namespace engine
