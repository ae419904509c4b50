#pragma once
// The ears of the scene, put on the camera: the sound device hears from this object's world position, facing
// its forward (+z) with its up (+y). With several, the first active one found is used; with none, the
// listener stays where it was last put (at the origin at first).

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class AudioListener : public Component {
public:
    static constexpr std::string_view typeName = "AudioListener";
    static void describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
