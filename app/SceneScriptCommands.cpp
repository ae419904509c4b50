// The commands that set a scene up for a test:
//   spawn PROTOTYPE NAME X Y Z   a copy of the prototype, called NAME, standing at (X, Y, Z)
// A test uses it for what the content does not place yet (enemies in a street whose waves are still empty).

#include "app/BuiltinScriptCommands.h"
#include "app/StrictNumber.h"

#include <glm/glm.hpp>

namespace app {
namespace {

class SpawnStep final : public ScriptStep {
public:
    SpawnStep(std::string text, std::string prototype, std::string name, glm::vec3 position)
        : text_(std::move(text)), prototype_(std::move(prototype)), name_(std::move(name)), position_(position) {}

    StepOutcome start(ScriptContext& context) override {
        const std::string error = context.spawnPrototype(prototype_, name_, position_);
        return error.empty() ? StepOutcome::done() : StepOutcome::failed(text_ + " failed: " + error);
    }

private:
    std::string text_;
    std::string prototype_;
    std::string name_;
    glm::vec3 position_;
};

StepParse parseSpawn(const ScriptLine& line) {
    glm::vec3 position{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const std::string& text = line.words[static_cast<std::size_t>(3 + axis)].text;
        auto value = parseFiniteNumber<float>(text);
        if (!value) return StepParse::failure("bad number \"" + text + "\": spawn takes a position X Y Z");
        position[axis] = *value;
    }
    return StepParse::success(std::make_unique<SpawnStep>(std::string(line.code), line.words[1].text,
                                                          line.words[2].text, position));
}

}  // namespace

void addSceneScriptCommands(ScriptCommandRegistry& registry) {
    registry.addBuiltin("spawn", {"spawn PROTOTYPE NAME X Y Z", 5, 5, parseSpawn});
}

}  // namespace app
