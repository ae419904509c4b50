// The commands that play as a player does, through the same pointer and key events:
//   click PATH [POINTER]        press and release on the element's centre; fails when it is hidden, covered
//                               or not interactable
//   down PATH [POINTER]         press on the element (and hold)
//   up PATH [POINTER]           release over the element
//   drag PATH DX DY [POINTER]   move a held pointer to the element's centre plus (DX, DY) window pixels
//   key down|up KEY             a key goes down or up
//   screenshot FILE             a picture of the screen (needs a window)
//   ad close|skip               close the full-screen ad, or skip it without its reward
//   select NAME VALUE           set one of the menu's selections (beltNum, levelNumber, ...) as the menu would
// Each waits for the frame that receives its events, so the next command sees their effect.

#include "app/BuiltinScriptCommands.h"
#include "app/StrictNumber.h"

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

class KeyStep final : public ScriptStep {
public:
    KeyStep(std::string key, bool down) : key_(std::move(key)), down_(down) {}
    StepOutcome start(ScriptContext& context) override {
        context.pushKey(key_, down_);
        return StepOutcome::waiting();
    }

private:
    std::string key_;
    bool down_;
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
    return StepParse::success(std::make_unique<KeyStep>(line.words[2].text, direction == "down"));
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

StepParse parseSelect(const ScriptLine& line) {
    const std::string& name = line.words[1].text;
    auto value = parseWholeNumber<int>(line.words[2].text);
    if (!value) return StepParse::failure("bad value: select takes a selection name and a whole number");
    return StepParse::success(std::make_unique<ActionStep>(
        std::string(line.code), [name, v = *value](ScriptContext& context) {
            return context.setSelection(name, v);
        }));
}

}  // namespace

void addInputScriptCommands(ScriptCommandRegistry& registry) {
    using Kind = PointerStep::Kind;
    registry.add("click", {"click PATH [POINTER]", 1, 2, [](const ScriptLine& l) { return parsePointerCommand(l, Kind::Click); }});
    registry.add("down", {"down PATH [POINTER]", 1, 2, [](const ScriptLine& l) { return parsePointerCommand(l, Kind::Down); }});
    registry.add("up", {"up PATH [POINTER]", 1, 2, [](const ScriptLine& l) { return parsePointerCommand(l, Kind::Up); }});
    registry.add("drag", {"drag PATH DX DY [POINTER]", 3, 4, [](const ScriptLine& l) { return parsePointerCommand(l, Kind::Drag); }});
    registry.add("key", {"key down|up KEY", 2, 2, parseKey});
    registry.add("screenshot", {"screenshot FILE", 1, 1, parseScreenshot});
    registry.add("ad", {"ad close|skip", 1, 1, parseAd});
    registry.add("select", {"select NAME VALUE", 2, 2, parseSelect});
}

}  // namespace app
