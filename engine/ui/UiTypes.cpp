/*
 * Adds the user-interface component types to the registry it is given, and keeps no state of its
 * own.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusStart.h"
#include "engine/ui/Outline.h"
#include "engine/ui/QuitButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
// A new component needs both its header included above and a line here; a type left out is not
// added by this call.
void registerUiTypes(TypeRegistry& types) {
    types.add<Canvas>();
    types.add<RectTransform>();
    types.add<UiImage>();
    types.add<Text>();
    types.add<Outline>();
    types.add<Button>();
    types.add<Slider>();
    types.add<BoxCollider2D>();
    types.add<FocusNavigator>();
    types.add<FocusStart>();
    types.add<CancelButton>();
    types.add<QuitButton>();
}
}  // namespace engine
