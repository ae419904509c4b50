#pragma once
// Runs game code that the engine calls (a component's hooks, its delayed calls) so that nothing it throws takes
// the frame down: whatever escapes, a std::exception or anything else, is logged with what was called and the
// component and object it was called on, and the frame goes on.

#include <string>
#include <string_view>

namespace engine {

class Component;

// The exception being handled, as text: what() of a std::exception, else "unknown exception". Only to be
// called inside a catch block.
std::string currentExceptionText();

// Logs "<call> of <component type> on <object path> failed: <exception>" for the exception being handled.
void reportHookFailure(const Component& component, std::string_view call);

template <class Call>
void guardHook(const Component& component, std::string_view call, Call&& run) {
    try {
        run();
    } catch (...) {
        reportHookFailure(component, call);
    }
}

}  // namespace engine
