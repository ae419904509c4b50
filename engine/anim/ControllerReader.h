#pragma once
// Reads an animator controller file, content/animations/controllers/NAME.json; the controller's name is the
// file's name.
//
//     {
//       "parameters": [                                   optional
//         {"name": "Walk", "type": "bool", "default": false},       types: trigger, bool, float, int
//         {"name": "WalkSpeed", "type": "float", "default": 1},     a trigger has no default (it starts clear)
//         {"name": "Hit", "type": "trigger"}
//       ],
//       "states": [
//         {"name": "Idle", "clip": "Idle"},
//         {"name": "Walk", "clip": "Walk", "speed": 1, "loop": true, "speedParameter": "WalkSpeed"}
//       ],
//       "defaultState": "Idle",
//       "transitions": [                                  optional
//         {"from": "Idle", "to": "Walk", "duration": 0.2,
//          "conditions": [{"parameter": "Walk", "mode": "true"}]},
//         {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1},
//         {"from": "any", "to": "Hit", "canTransitionToSelf": true,
//          "conditions": [{"parameter": "Hit", "mode": "set"}]}
//       ]
//     }
//
// State keys: speed (0 or more, default 1), loop (default: the clip's own flag), speedParameter (a float
// parameter the speed is multiplied by). Transition keys: from (a state, or "any"), to, conditions (all must
// hold), hasExitTime (default false) with exitTime (normalised, default 1), duration (blend seconds, default 0),
// offset (the destination's starting normalised time, 0 to 1, default 0), canTransitionToSelf (any-state only,
// default false). A transition needs conditions or an exit time. Condition modes by parameter type: trigger
// "set"; bool "true", "false"; float "greater", "less"; int "greater", "less", "equals", "notEquals"; the
// numeric modes compare with "value". Names of parameters and of states are unique; "any" is not a state name.

#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

// The clip of that name, nullptr when there is no such file; throws ContentError when its file is broken.
using ClipLookup = std::function<const AnimationClip*(const std::string& name)>;

// Throws ContentError naming `file`, the entry and the key of the first mistake.
AnimatorController readController(const nlohmann::json& json, std::string name, const std::string& file,
                                  const ClipLookup& clipNamed);

}  // namespace engine
