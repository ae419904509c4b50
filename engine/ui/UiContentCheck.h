#pragma once
// The scene check of the user interface: content that reads well but can never be drawn is a content error
// naming the file and the object, not a screen that stays empty. A user-interface element (a rectangle, a
// text, an image, a button or slider) needs a canvas on itself or above it, and a text or image needs a
// RectTransform to be drawn in. The user-interface system adds it to the scene manager's checks.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Throws ContentError for the first object under `roots` that can never be drawn.
void checkUiContent(const std::string& file, const std::vector<SceneObject*>& roots);

}  // namespace engine
