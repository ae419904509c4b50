/*
 * Walks the objects depth first, parents before children, and throws at the first one that breaks
 * a drawing rule, so one error is reported per check. Whether a canvas has been met is handed down
 * as a flag, and an object is judged by that flag and its own components.
 */
#include "engine/ui/UiContentCheck.h"

#include "engine/core/ContentError.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void checkObject(const std::string& file, const SceneObject& object, bool inCanvas) {
    // The flag is passed by value, so a canvas in one branch does not count for its siblings. A
    // disabled canvas counts too.
    inCanvas = inCanvas || object.getComponent<Canvas>() != nullptr;
    const bool hasRect = object.getComponent<RectTransform>() != nullptr;
    const Graphic* graphic = object.getComponent<Graphic>();
    const bool isElement = hasRect || graphic || object.getComponent<Selectable>();
    if (isElement && !inCanvas)
        throw ContentError(file, object.path(), "",
                           "a user-interface element outside any canvas is never drawn: give it or an object "
                           "above it a Canvas");
    if (graphic && !hasRect) {
        // A graphic that is not a Text is reported as an Image.
        const bool isText = object.getComponent<Text>() != nullptr;
        throw ContentError(file, object.path(), isText ? "Text" : "Image",
                           std::string(isText ? "a text" : "an image") +
                               " without a RectTransform has no rectangle to be drawn in");
    }
    for (const SceneObject* child : object.children()) checkObject(file, *child, inCanvas);
}

}  // namespace

void checkUiContent(const std::string& file, const std::vector<SceneObject*>& roots) {
    for (const SceneObject* root : roots) checkObject(file, *root, false);
}

}  // namespace engine
