/*
 * Lets script tests run without an engine: a test fills the maps and the prepared answers, steps a
 * script against the context, then compares the recorded lists. Readings come from the maps, and a
 * missing entry gives an error text with no value. Actions are noted in call order, and those that
 * can fail return a prepared text, where empty means success. Nothing moves by itself: time and
 * the end of a scene load change when the test assigns them.
 */
#pragma once
// A script context over plain maps, with a hand-driven real-time clock, recording everything done to it.

#include "app/ScriptContext.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace app::testing {

class FakeScriptContext : public ScriptContext {
public:
    // Keyed by "objectPath:Component.field".
    std::map<std::string, ScriptValue> fields;
    // Shared by readStore() and the storeSet functions, so a script can read back what it wrote,
    // and a test can fill in keys beforehand.
    std::map<std::string, ScriptValue> store;
    double now = 0.0;
    std::vector<std::string> logged;
    std::vector<std::string> loadRequests;
    std::string loadError;        // what requestSceneLoad() answers
    // Requesting a load does not touch this, so a test can keep a script waiting for as many steps
    // as it likes before setting it.
    bool loadFinished = false;
    std::string loadFailure;
    std::map<std::string, PressPoint> elements;   // what pressPoint() finds, by path
    std::vector<engine::PointerEvent> pointerEvents;
    // Key presses, releases and the loss of focus share one list, which keeps their order relative
    // to each other: "down a", "focus lost", "up a".
    std::vector<std::string> keys;
    std::vector<std::string> gamepad;  // "down a", "stick 1.000000 0.000000", "left trigger 0.500000"
    std::vector<std::filesystem::path> screenshots;
    std::string screenshotError;
    std::vector<std::string> adCommands;
    struct Spawn {
        std::string prototype;
        std::string name;
        glm::vec3 position;
    };
    std::vector<Spawn> spawned;  // what spawnPrototype() was asked to place
    std::string spawnError;      // what spawnPrototype() answers
    std::vector<bool> autoplaySwitches;  // what setAutoplay() was asked, in order
    std::string autoplayError;           // what setAutoplay() answers
    std::map<std::string, int> selections;  // what setSelection() changed; names listed here are the known ones
    std::string adError;      // what sceneLoadFailure() answers once the load broke
    bool flushSucceeds = true;
    int flushes = 0;
    std::vector<engine::DateTime> clockSets;
    std::vector<double> clockAdvances;
    std::vector<std::string> calls;  // "PATH Component.operation [argument]"
    std::string callError;           // what callOperation() answers

    // The three parts are joined into one key, such as "/Street/Crate:Tally.counted". Any miss
    // gives the "no object" message, even when other fields of the same object are listed.
    ScriptLookup readField(const std::string& objectPath, const std::string& component,
                           const std::string& field) override {
        auto found = fields.find(objectPath + ":" + component + "." + field);
        if (found == fields.end()) {
            return {std::nullopt, "no object at " + objectPath};
        }
        return {found->second, {}};
    }
    ScriptLookup readStore(const std::string& key) override {
        auto found = store.find(key);
        if (found == store.end()) {
            return {std::nullopt, "no key " + key};
        }
        return {found->second, {}};
    }
    std::string requestSceneLoad(const std::string& scene) override {
        loadRequests.push_back(scene);
        return loadError;
    }
    bool sceneLoadFinished() override { return loadFinished; }
    std::string sceneLoadFailure() override { return loadFailure; }
    // The value is widened to the 64-bit integer a ScriptValue holds, so a test compares against
    // std::int64_t.
    void storeSetInt(const std::string& key, std::int32_t value) override { store[key] = std::int64_t{value}; }
    // Widening keeps the float's rounding: 0.1f is stored as about 0.100000001, not as the double
    // 0.1.
    void storeSetFloat(const std::string& key, float value) override { store[key] = double{value}; }
    void storeSetString(const std::string& key, const std::string& value) override { store[key] = value; }
    // Attempts are counted whether or not they succeed, so a test can tell a failed flush from one
    // never made.
    bool storeFlush() override {
        ++flushes;
        return flushSucceeds;
    }
    void clockSet(engine::DateTime time) override { clockSets.push_back(time); }
    void clockAdvance(double seconds) override { clockAdvances.push_back(seconds); }
    PressPoint pressPoint(const std::string& objectPath) override {
        auto found = elements.find(objectPath);
        if (found == elements.end()) return {std::nullopt, "no object at " + objectPath};
        return found->second;
    }
    void pushPointer(int pointer, engine::PointerPhase phase, glm::vec2 position) override {
        pointerEvents.push_back({pointer, phase, position});
    }
    void pushKey(const std::string& key, bool down) override { keys.push_back((down ? "down " : "up ") + key); }
    void pushFocusLost() override { keys.push_back("focus lost"); }
    void pushGamepadButton(const std::string& button, bool down) override {
        gamepad.push_back((down ? "down " : "up ") + button);
    }
    void setGamepadStick(glm::vec2 stick) override {
        // std::to_string writes six decimals, so 0.5 is recorded as "0.500000" and expected texts
        // must be spelt that way.
        gamepad.push_back("stick " + std::to_string(stick.x) + " " + std::to_string(stick.y));
    }
    void setGamepadTrigger(bool left, float value) override {
        gamepad.push_back(std::string(left ? "left" : "right") + " trigger " + std::to_string(value));
    }
    std::string screenshot(const std::filesystem::path& file) override {
        screenshots.push_back(file);
        return screenshotError;
    }
    std::string closeAd(bool skip) override {
        adCommands.push_back(skip ? "skip" : "close");
        return adError;
    }
    // Only names the test has listed can be changed. An unknown name is refused and not added, so
    // a misspelt one shows up as an error.
    std::string setSelection(const std::string& name, int value) override {
        auto found = selections.find(name);
        if (found == selections.end()) return "no selection called " + name;
        found->second = value;
        return {};
    }
    std::string spawnPrototype(const std::string& prototype, const std::string& name, glm::vec3 position) override {
        spawned.push_back({prototype, name, position});
        return spawnError;
    }
    std::string callOperation(const std::string& objectPath, const std::string& component,
                              const std::string& operation, const std::string& argument) override {
        // The argument and the space before it are left out when it is empty, so a call without an
        // argument leaves no trailing space to match.
        calls.push_back(objectPath + " " + component + "." + operation + (argument.empty() ? "" : " " + argument));
        return callError;
    }
    std::string setAutoplay(bool on) override {
        // A refused switch is not recorded, whereas callOperation(), spawnPrototype() and
        // requestSceneLoad() record the request before returning their error.
        if (!autoplayError.empty()) return autoplayError;
        autoplaySwitches.push_back(on);
        return {};
    }
    double realTime() override { return now; }
    void log(const std::string& text) override { logged.push_back(text); }
};

}  // namespace app::testing
