// The commands that play as a player does, through the same pointer and key events:
//   click PATH [POINTER]        press and release on the element's centre; fails when it is hidden, covered
//                               or not interactable
//   down PATH [POINTER]         press on the element (and hold)
//   up PATH [POINTER]           release over the element
//   drag PATH DX DY [POINTER]   move a held pointer to the element's centre plus (DX, DY) window pixels
//   key down|up KEY             a key goes down or up
//   focus lost                  the window loses the focus (the player switches away, the app goes to the
//                               background)
//   pad down|up BUTTON          a button of gamepad 0 goes down or up (game-controller names: a, x, dpleft, ...)
//   pad stick X Y               gamepad 0's left stick, -1 to 1 each (y up); pad stick 0 0 lets it go
//   pad trigger left|right V    one of gamepad 0's triggers, 0 to 1
//   screenshot FILE             a picture of the screen (needs a window)
//   ad close|skip               close the full-screen ad, or skip it without its reward
//   select NAME VALUE           set one of the menu's selections (beltNum, levelNumber, ...) as the menu would
// Each waits for the frame that receives its events, so the next command sees their effect.

#include "app/BuiltinScriptCommands.h"
#include "app/StrictNumber.h"
#include "game/progress/SelectionFields.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

namespace app {
namespace {

// One event (or a press and a release, one frame apart) and then one frame for it to be handled.
class PointerStep final : public ScriptStep {
public:
    enum class Kind { Click, Down, Up, Drag };
    PointerStep(std::string text, Kind kind, std::string path, int pointer, glm::vec2 offset)
        : text_(std::move(text)), kind_(kind), path_(std::move(path)), pointer_(pointer), offset_(offset) {}

    StepOutcome start(ScriptContext& context) override {
        const auto target = context.pressPoint(path_);
        if (!target.point) return StepOutcome::failed(text_ + " failed: " + target.blocked);
        const bool presses = kind_ == Kind::Click || kind_ == Kind::Down;
        if (presses && !target.blocked.empty()) return StepOutcome::failed(text_ + " failed: " + target.blocked);
        point_ = *target.point + offset_;
        switch (kind_) {
        case Kind::Click:
        case Kind::Down: context.pushPointer(pointer_, engine::PointerPhase::Down, point_); break;
        case Kind::Up: context.pushPointer(pointer_, engine::PointerPhase::Up, point_); break;
        case Kind::Drag: context.pushPointer(pointer_, engine::PointerPhase::Moved, point_); break;
        }
        return StepOutcome::waiting();
    }

    StepOutcome update(ScriptContext& context) override {
        if (kind_ == Kind::Click && !released_) {
            context.pushPointer(pointer_, engine::PointerPhase::Up, point_);
            released_ = true;
            return StepOutcome::waiting();
        }
        return StepOutcome::done();
    }

private:
    std::string text_;
    Kind kind_;
    std::string path_;
    int pointer_;
    glm::vec2 offset_;
    glm::vec2 point_{0.0f};
    bool released_ = false;
};

// Pushes a key or gamepad change, then waits one frame so that the game has seen it.
class InputPushStep final : public ScriptStep {
public:
    explicit InputPushStep(std::function<void(ScriptContext&)> push) : push_(std::move(push)) {}
    StepOutcome start(ScriptContext& context) override {
        push_(context);
        return StepOutcome::waiting();
    }

private:
    std::function<void(ScriptContext&)> push_;
};

// A step that acts once and reports what went wrong, if anything.
class ActionStep final : public ScriptStep {
public:
    ActionStep(std::string text, std::function<std::string(ScriptContext&)> action)
        : text_(std::move(text)), action_(std::move(action)) {}
    StepOutcome start(ScriptContext& context) override {
        const std::string problem = action_(context);
        return problem.empty() ? StepOutcome::done() : StepOutcome::failed(text_ + " failed: " + problem);
    }

private:
    std::string text_;
    std::function<std::string(ScriptContext&)> action_;
};

std::optional<int> parsePointer(const ScriptLine& line, std::size_t index) {
    if (line.words.size() <= index) return 0;
    auto pointer = parseWholeNumber<int>(line.words[index].text);
    return pointer && *pointer >= 0 && *pointer <= 9 ? pointer : std::nullopt;
}

StepParse parsePointerCommand(const ScriptLine& line, PointerStep::Kind kind) {
    glm::vec2 offset{0.0f};
    std::size_t pointerAt = 2;
    if (kind == PointerStep::Kind::Drag) {
        auto dx = parseFiniteNumber<float>(line.words[2].text);
        auto dy = parseFiniteNumber<float>(line.words[3].text);
        if (!dx || !dy) return StepParse::failure("bad offset: drag takes DX and DY in window pixels");
        offset = {*dx, *dy};
        pointerAt = 4;
    }
    auto pointer = parsePointer(line, pointerAt);
    if (!pointer) return StepParse::failure("bad pointer: 0 is the mouse, 1 to 9 are touches");
    return StepParse::success(
        std::make_unique<PointerStep>(std::string(line.code), kind, line.words[1].text, *pointer, offset));
}

StepParse parseKey(const ScriptLine& line) {
    const std::string& direction = line.words[1].text;
    if (direction != "down" && direction != "up") return StepParse::failure("key takes down or up, then a key name");
    if (line.words[2].text.empty()) return StepParse::failure("key needs a key name");
    // The window reports keys by SDL's names in lower case; a name SDL does not know could never be pressed.
    if (SDL_GetKeyFromName(line.words[2].text.c_str()) == SDLK_UNKNOWN)
        return StepParse::failure("key " + direction + ": no key is called \"" + line.words[2].text +
                                  "\" (keys go by their names: a, space, left, left shift, return, f1, ...)");
    return StepParse::success(std::make_unique<InputPushStep>(
        [key = line.words[2].text, down = direction == "down"](ScriptContext& c) { c.pushKey(key, down); }));
}

StepParse parseFocus(const ScriptLine& line) {
    if (line.words[1].text != "lost") return StepParse::failure("focus takes lost");
    return StepParse::success(std::make_unique<InputPushStep>([](ScriptContext& c) { c.pushFocusLost(); }));
}

// The game-controller names of a gamepad's buttons, so that a misspelt one is refused rather than never seen.
constexpr std::string_view GamepadButtons[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick",
                                               "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown",
                                               "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3",
                                               "paddle4", "touchpad"};

StepParse parsePad(const ScriptLine& line) {
    const std::string& what = line.words[1].text;
    const std::size_t values = line.words.size() - 2;
    if (what == "down" || what == "up") {
        const std::string& button = values == 1 ? line.words[2].text : std::string{};
        if (std::find(std::begin(GamepadButtons), std::end(GamepadButtons), button) == std::end(GamepadButtons))
            return StepParse::failure("pad " + what + " needs a button: a, b, x, y, leftshoulder, rightshoulder, "
                                      "dpup, dpdown, dpleft, dpright, start, back, ...");
        return StepParse::success(std::make_unique<InputPushStep>(
            [button, down = what == "down"](ScriptContext& c) { c.pushGamepadButton(button, down); }));
    }
    if (what == "stick") {
        auto x = values == 2 ? parseFiniteNumber<float>(line.words[2].text) : std::nullopt;
        auto y = values == 2 ? parseFiniteNumber<float>(line.words[3].text) : std::nullopt;
        if (!x || !y || std::abs(*x) > 1.0f || std::abs(*y) > 1.0f)
            return StepParse::failure("pad stick takes X and Y from -1 to 1 (y up)");
        return StepParse::success(std::make_unique<InputPushStep>(
            [stick = glm::vec2(*x, *y)](ScriptContext& c) { c.setGamepadStick(stick); }));
    }
    if (what == "trigger") {
        const std::string side = values == 2 ? line.words[2].text : std::string{};
        auto value = values == 2 ? parseFiniteNumber<float>(line.words[3].text) : std::nullopt;
        if ((side != "left" && side != "right") || !value || *value < 0.0f || *value > 1.0f)
            return StepParse::failure("pad trigger takes left or right, then a value from 0 to 1");
        return StepParse::success(std::make_unique<InputPushStep>(
            [left = side == "left", v = *value](ScriptContext& c) { c.setGamepadTrigger(left, v); }));
    }
    return StepParse::failure("pad takes down, up, stick or trigger");
}

StepParse parseScreenshot(const ScriptLine& line) {
    std::filesystem::path file = line.words[1].text;
    if (file.empty()) return StepParse::failure("screenshot needs a file name");
    return StepParse::success(std::make_unique<ActionStep>(
        std::string(line.code), [file](ScriptContext& context) { return context.screenshot(file); }));
}

StepParse parseAd(const ScriptLine& line) {
    const std::string& what = line.words[1].text;
    if (what != "close" && what != "skip") return StepParse::failure("ad takes close or skip");
    const bool skip = what == "skip";
    return StepParse::success(std::make_unique<ActionStep>(
        std::string(line.code), [skip](ScriptContext& context) { return context.closeAd(skip); }));
}

// The values each selection can take in this game (four fighters, four belts); the rest are bounded loosely, so
// a number no menu could hand over is refused when the script loads instead of only logged by the level.
struct SelectionRange {
    std::string_view name;
    int lowest, highest;
};
constexpr SelectionRange SelectionRanges[] = {
    {"currentPlayer", 0, 3}, {"selectedPlayer", 0, 3},      {"_currentWeapon", 0, 99},
    {"beltNum", 1, 4},       {"levelNumber", 1, 99},        {"DeslevelNumber", 1, 99},
    {"MonsterDeslevelNumber", 1, 99}, {"selectedenemy", 0, 99},
};

StepParse parseSelect(const ScriptLine& line) {
    const std::string& name = line.words[1].text;
    auto value = parseWholeNumber<int>(line.words[2].text);
    if (!value) return StepParse::failure("bad value: select takes a selection name and a whole number");
    const SelectionRange* range = nullptr;
    std::string known;
    for (const SelectionRange& r : SelectionRanges) {
        if (r.name == name) range = &r;
        known += (known.empty() ? "" : ", ") + std::string(r.name);
    }
    if (!range || !game::selections::find(name))
        return StepParse::failure("no selection called " + name + " (known: " + known + ")");
    if (*value < range->lowest || *value > range->highest)
        return StepParse::failure("select " + name + " takes " + std::to_string(range->lowest) + " to " +
                                  std::to_string(range->highest) + ", not " + std::to_string(*value));
    return StepParse::success(std::make_unique<ActionStep>(
        std::string(line.code), [name, v = *value](ScriptContext& context) {
            return context.setSelection(name, v);
        }));
}

// The parser of one of the pointer commands.
auto pointerParser(PointerStep::Kind kind) {
    return [kind](const ScriptLine& line) { return parsePointerCommand(line, kind); };
}

}  // namespace

void addInputScriptCommands(ScriptCommandRegistry& registry) {
    using Kind = PointerStep::Kind;
    registry.addBuiltin("click", {"click PATH [POINTER]", 1, 2, pointerParser(Kind::Click)});
    registry.addBuiltin("down", {"down PATH [POINTER]", 1, 2, pointerParser(Kind::Down)});
    registry.addBuiltin("up", {"up PATH [POINTER]", 1, 2, pointerParser(Kind::Up)});
    registry.addBuiltin("drag", {"drag PATH DX DY [POINTER]", 3, 4, pointerParser(Kind::Drag)});
    registry.addBuiltin("key", {"key down|up KEY", 2, 2, parseKey});
    registry.addBuiltin("focus", {"focus lost", 1, 1, parseFocus});
    registry.addBuiltin("pad", {"pad down|up BUTTON, pad stick X Y, or pad trigger left|right VALUE", 2, 3, parsePad});
    registry.addBuiltin("screenshot", {"screenshot FILE", 1, 1, parseScreenshot});
    registry.addBuiltin("ad", {"ad close|skip", 1, 1, parseAd});
    registry.addBuiltin("select", {"select NAME VALUE", 2, 2, parseSelect});
}

}  // namespace app
