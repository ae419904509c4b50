#pragma once
// What an automation script can see and do in the running game. The runner implements it over the engine;
// tests implement it with a fake. Nothing here knows about scripts' syntax.

#include "engine/core/DateTime.h"
#include "engine/core/InputState.h"

#include <glm/glm.hpp>

#include <filesystem>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

// A value read from the game or the store: a bool, a whole number, a floating-point number (float fields and
// stored floats arrive widened to double) or a string.
using ScriptValue = std::variant<bool, std::int64_t, double, std::string>;

// The result of reading one value: the value, or why it could not be read ("no object at /Fightr").
struct [[nodiscard]] ScriptLookup {
    std::optional<ScriptValue> value;
    std::string error;  // set exactly when value is empty
};

class ScriptContext {
public:
    virtual ~ScriptContext() = default;

    // The field (a dotted path inside the component, e.g. "AudioList.0.volume") of the component of that type
    // on the object at objectPath ("/Main Camera").
    virtual ScriptLookup readField(const std::string& objectPath, const std::string& component,
                                   const std::string& field) = 0;
    // The stored value under key, whatever its type; an error "no key ..." when it is missing.
    virtual ScriptLookup readStore(const std::string& key) = 0;

    // Starts loading the scene; empty on success, else why it cannot be loaded.
    [[nodiscard]] virtual std::string requestSceneLoad(const std::string& scene) = 0;
    // True once the scene last requested is loaded and active.
    virtual bool sceneLoadFinished() = 0;
    // Why the scene last requested could not be loaded (a broken file); empty while it loads or once active.
    [[nodiscard]] virtual std::string sceneLoadFailure() = 0;

    virtual void storeSetInt(const std::string& key, std::int32_t value) = 0;
    virtual void storeSetFloat(const std::string& key, float value) = 0;
    virtual void storeSetString(const std::string& key, const std::string& value) = 0;
    // Commits the store's pending changes; false when nothing could be committed.
    [[nodiscard]] virtual bool storeFlush() = 0;

    // Sets the game's local clock; it then runs on from there.
    virtual void clockSet(engine::DateTime time) = 0;
    // Moves the game's local clock by that many seconds (back, when negative).
    virtual void clockAdvance(double seconds) = 0;

    // --- playing as a player does: pointers, keys, what is on screen ---
    // Where a pointer presses the element at objectPath: its centre in window pixels. `blocked` says why a
    // press there would not reach it (hidden, covered, not interactable); `point` is empty when the element
    // cannot be found or has no place on screen, with `blocked` saying why.
    struct [[nodiscard]] PressPoint {
        std::optional<glm::vec2> point;
        std::string blocked;
    };
    virtual PressPoint pressPoint(const std::string& objectPath) = 0;
    // Pushes a pointer event for the next frame: pointer 0 is the mouse, 1 and up are touches.
    virtual void pushPointer(int pointer, engine::PointerPhase phase, glm::vec2 position) = 0;
    // Pushes a key going down or up for the next frame.
    virtual void pushKey(const std::string& key, bool down) = 0;
    // The window loses the focus in the next frame, as when the player switches away or the app goes to the
    // background.
    virtual void pushFocusLost() = 0;
    // Gamepad 0, for the next frame, which counts as connected from then on: a button by its game-controller
    // name ("a", "leftshoulder", "dpleft", ...) going down or up; the left stick (-1 to 1, y up); a trigger.
    virtual void pushGamepadButton(const std::string& button, bool down) = 0;
    virtual void setGamepadStick(glm::vec2 stick) = 0;
    virtual void setGamepadTrigger(bool left, float value) = 0;
    // Writes a picture of the screen; empty on success, else why not.
    [[nodiscard]] virtual std::string screenshot(const std::filesystem::path& file) = 0;
    // Closes (or, with `skip`, skips) the full-screen ad shown; empty on success, else why not.
    [[nodiscard]] virtual std::string closeAd(bool skip) = 0;
    // Sets one of the menu's in-memory selections by name ("beltNum"), as the menu would; empty on success,
    // else why not (an unknown name).
    [[nodiscard]] virtual std::string setSelection(const std::string& name, int value) = 0;

    // --- setting up a scene for a test ---
    // Places a copy of the prototype (content/prototypes/NAME.json) as a root object called `name`, standing at
    // `position`; empty on success, else why not (no such prototype, a broken one, a name with a slash).
    virtual std::string spawnPrototype(const std::string& prototype, const std::string& name, glm::vec3 position) = 0;

    // A test hook: calls the described operation of the component of that type on the object at objectPath, as
    // a button's binding would; `argument` is the operation's argument as written (read as its int, float or
    // string; empty for none). Empty on success, else why not.
    virtual std::string callOperation(const std::string& objectPath, const std::string& component,
                                      const std::string& operation, const std::string& argument) = 0;

    // Switches the bot that plays the fighter (app/Autoplay.h) on or off; empty on success, else why not.
    [[nodiscard]] virtual std::string setAutoplay(bool on) {
        static_cast<void>(on);
        return "this run has no autoplay";
    }

    // Real seconds since the run started; never decreases.
    virtual double realTime() = 0;
    // Writes one line to the program's log.
    virtual void log(const std::string& text) = 0;
};

}  // namespace app
