/*
 * Rethrows the exception that a catch block is handling to learn its type, then logs its text with
 * the failed call's context.
 */
#include "engine/core/HookGuard.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <exception>

namespace engine {

std::string currentExceptionText() {
    try {
        // With no exception being handled, a bare throw calls std::terminate instead of reaching
        // the clauses below.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void reportHookFailure(const Component& component, std::string_view call) {
    log::error(std::string(call) + " of " + component.type().name() + " on " + component.object().path() +
               " failed: " + currentExceptionText());
}

}  // namespace engine
