#pragma once
// An animator controller: the parameters an animator holds, its states (each plays a clip) and the transitions
// between them, read by ControllerReader and shared, read-only, by every animator that uses it. One layer.
//
// Transitions are tried in this order, the first whose conditions hold being taken: every any-state transition
// in file order, then the current state's own in file order. None is tried while a blend is running.

#include "engine/anim/AnimationClip.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Trigger, Bool, Float, Int };

// The name of a parameter type as content writes it: "trigger", "bool", "float", "int".
std::string_view parameterTypeName(ParameterType type);

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultFlag = false;  // trigger and bool
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

// set: a trigger is set. true/false: a bool. greater/less: a float or an int against `threshold`.
// equals/notEquals: an int against `threshold`.
enum class ConditionMode { Set, True, False, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::Set;
    double threshold = 0.0;  // holds every int and every float exactly
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;  // a state index, or AnyState
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // With an exit time the transition also waits until the state's normalised time reaches exitTime (on a
    // looping state with exitTime below 1: that point of any loop).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // blend, in seconds of the animator's time; 0 switches at once
    float offset = 0.0f;    // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the state that is playing
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    bool loop = false;         // the clip's own flag unless the state overrides it
    int speedParameter = -1;   // a float parameter multiplying the speed, or -1
    std::vector<int> transitions;  // indices of the transitions leaving this state, in file order
    std::vector<int> trackBones;   // for each track of the clip, its index in the controller's bone list
};

class AnimatorController {
public:
    std::string name;
    std::string file;  // for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  // indices, in file order
    int defaultState = 0;
    std::vector<std::string> bonePaths;  // every bone any state's clip keys

    // Index of the parameter or state of that name, or -1.
    int findParameter(std::string_view parameterName) const;
    int findState(std::string_view stateName) const;

    // True the first time it is asked about `key`: animators warn once per controller about a bad name.
    bool firstWarningAbout(const std::string& key) const { return warned_.insert(key).second; }

    // Builds the name lookups and the bone list; the reader calls it once every state is in.
    void index();

private:
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
