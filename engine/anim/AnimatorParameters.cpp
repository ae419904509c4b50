/*
 * Holds one animator's own parameter values, while the controller with their definitions stays
 * shared. Values sit in the controller's parameter order, so the indices in conditions and from
 * findParameter() fit both.
 */
#include "engine/anim/AnimatorParameters.h"

namespace engine {

void AnimatorParameters::reset(const AnimatorController& controller) {
    values_.clear();
    for (const AnimatorParameter& p : controller.parameters)
        values_.push_back({p.type, p.type == ParameterType::Bool && p.defaultFlag, p.defaultFloat, p.defaultInt});
}

bool AnimatorParameters::holds(const TransitionCondition& condition) const {
    const Value& v = values_[at(condition.parameter)];
    const double number = v.type == ParameterType::Int ? v.whole : v.real;
    switch (condition.mode) {
        // Set and True read the same flag, whichever of the two types the parameter has.
        case ConditionMode::Set:
        case ConditionMode::True: return v.flag;
        case ConditionMode::False: return !v.flag;
        // Both comparisons are strict: a value equal to the threshold is neither greater nor less.
        case ConditionMode::Greater: return number > condition.threshold;
        case ConditionMode::Less: return number < condition.threshold;
        case ConditionMode::Equals: return number == condition.threshold;
        case ConditionMode::NotEquals: return number != condition.threshold;
    }
    return false;
}

// Clears the triggers this transition tests, so that one setting does not satisfy it again. Bools
// among its conditions keep their value.
void AnimatorParameters::consumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions)
        if (Value& v = values_[at(condition.parameter)]; v.type == ParameterType::Trigger) v.flag = false;
}

}  // namespace engine
