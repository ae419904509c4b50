#pragma once
// The check of the shipped content that runs when the game starts: every prototype, data asset, animation clip
// and controller and sound of the content folder is read (and kept, so the game later finds them read), and
// every button and slider binding inside the prototypes must reach an operation. A broken file is a
// ContentError naming the file, the object and the field; the game does not start on it. Scenes are checked
// whole when they load.

#include <string>

namespace engine {
class SceneObject;
class World;
}

namespace app {

// Throws engine::ContentError at the first broken file.
void checkShippedContent(engine::World& world);

// Throws engine::ContentError, naming `file`, at the first button or slider binding below `object` (itself
// included) that reaches no operation.
void checkBindings(const engine::SceneObject& object, const std::string& file);

}  // namespace app
