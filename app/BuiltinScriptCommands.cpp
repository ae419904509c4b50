/*
 * Builds a fresh registry on each call, letting one add function per command group fill it before
 * returning it by value.
 */
#include "app/BuiltinScriptCommands.h"

namespace app {

ScriptCommandRegistry builtinScriptCommands() {
    ScriptCommandRegistry registry;
    addWaitingScriptCommands(registry);
    addImmediateScriptCommands(registry);
    addInputScriptCommands(registry);
    addSceneScriptCommands(registry);
    addCallScriptCommand(registry);
    addAutoplayScriptCommand(registry);
    return registry;
}

}  // namespace app
