#pragma once
// The parameter values one animator holds for its controller, and the tests transitions make on them.

#include "engine/anim/AnimatorController.h"

#include <vector>

namespace engine {

class AnimatorParameters {
public:
    // Every parameter of `controller` at its default; triggers clear.
    void reset(const AnimatorController& controller);

    // By index into the controller's parameters. Triggers and bools keep a flag, floats a float, ints an int.
    bool flag(int index) const { return values_[at(index)].flag; }
    float real(int index) const { return values_[at(index)].real; }
    int whole(int index) const { return values_[at(index)].whole; }
    void setFlag(int index, bool value) { values_[at(index)].flag = value; }
    void setReal(int index, float value) { values_[at(index)].real = value; }
    void setWhole(int index, int value) { values_[at(index)].whole = value; }

    bool holds(const TransitionCondition& condition) const;
    // Clears every trigger the transition tests: a trigger serves one transition.
    void consumeTriggers(const AnimatorTransition& transition);

private:
    struct Value {
        ParameterType type;
        bool flag;
        float real;
        int whole;
    };
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    std::vector<Value> values_;
};

}  // namespace engine
