#pragma once
// Reads an animation clip file, content/animations/clips/NAME.json; the clip's name is the file's name.
//
//     {
//       "length": 1.0,                      seconds, above 0
//       "loop": true,                       optional, false
//       "bones": {                          optional; bone path below the animator's object -> keys in time order
//         "Hips/Spine/ArmR": [
//           {"time": 0.0, "rotation": [0, 0, 0]},
//           {"time": 0.5, "rotation": [-30, 0, 0], "position": [0.2, 1.3, 0], "scale": [1, 1, 1]}
//         ]
//       },
//       "rootMotion": [                     optional; the root's movement, in the model's space
//         {"time": 0.0, "position": [0, 0, 0]},
//         {"time": 1.0, "position": [0, 0, 1.5], "rotation": [0, 0, 0]}
//       ],
//       "events": [                         optional; operation called on the animator's object
//         {"time": 0.3, "operation": "Check4Hit"},
//         {"time": 0.6, "operation": "PlaySFX", "string": "Whoosh"}     or "float": 0.3, or "int": 2
//       ]
//     }
//
// Every key has a time within the clip and at least one of position, rotation and scale; each channel is keyed
// only where keys give it. Rotations are Euler angles in degrees, [x, y, z], as in scene files; they interpolate
// along the shorter way, so keys more than 180 degrees apart need a key between them.

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Throws ContentError naming `file`, the entry and the key of the first mistake.
AnimationClip readClip(const nlohmann::json& json, std::string name, const std::string& file);

}  // namespace engine
