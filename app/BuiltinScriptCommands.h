#pragma once
// The commands every script can use:
//   load SCENE                         load the scene and wait until it is active
//   frames N                           wait N frames
//   wait SECONDS                       wait that many real seconds
//   until LEFT OP RIGHT [TIMEOUT]      wait, checking once a frame, until the condition holds (default 10 s)
//   expect LEFT OP RIGHT               the condition must hold now
//   store set int|float|string KEY VALUE,  store flush
//   clock set "yyyy/MM/dd HH:mm:ss",   clock advance SECONDS
//   log TEXT...                        write the rest of the line, as written, to the log
//   quit                               end the script and the run, successfully
//   play                               end the script and leave the game running for the player
//   click, down, up, drag, key, pad, screenshot, ad, select   playing as a player does (InputScriptCommands.cpp)
//   spawn PROTOTYPE NAME X Y Z         setting a scene up for a test (SceneScriptCommands.cpp)
//   call PATH COMPONENT.OPERATION [ARGUMENT]  a test hook: a described operation called directly
//   autoplay on|off                    the bot plays the fighter, or stops (AutoplayScriptCommand.cpp)

#include "app/ScriptCommandRegistry.h"

namespace app {

// A registry with every built-in command; register more on it before loading a script.
ScriptCommandRegistry builtinScriptCommands();

// load, frames, wait and until: the commands that wait for something.
void addWaitingScriptCommands(ScriptCommandRegistry& registry);

// expect, store, clock, log, quit and play: the commands that act at once.
void addImmediateScriptCommands(ScriptCommandRegistry& registry);

// click, down, up, drag, key, pad, screenshot, ad and select: pointers, keys, the screen and the menu's selections.
void addInputScriptCommands(ScriptCommandRegistry& registry);

// spawn: placing objects a test needs into the running scene.
void addSceneScriptCommands(ScriptCommandRegistry& registry);
// call: a described operation called directly, for flows no player control reaches yet.
void addCallScriptCommand(ScriptCommandRegistry& registry);
// autoplay: the bot that plays the fighter through the player's controls, switched on or off.
void addAutoplayScriptCommand(ScriptCommandRegistry& registry);

}  // namespace app
