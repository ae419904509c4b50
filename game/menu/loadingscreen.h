#pragma once
// The first scene's only job: one second after it starts it loads the menu scene (build index 1) in the
// background and shows the progress as a bar and a percentage, 0% on the load's first frame and 100% once
// the load reaches 0.9, until the menu replaces it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class loadingscreen : public engine::Component {
public:
    static constexpr std::string_view typeName = "loadingscreen";
    static void describe(engine::TypeBuilder<loadingscreen>& type) {
        type.field("LoadingScreenPercentText", &loadingscreen::LoadingScreenPercentText)
            .field("slider", &loadingscreen::slider);
    }

    engine::Handle<engine::Text> LoadingScreenPercentText;
    engine::Handle<engine::Slider> slider;  // 0 to 1

    // The build index of the menu scene.
    static constexpr int MenuBuildIndex = 1;

protected:
    void start() override;

private:
    engine::Routine LoadMainMenu();
    void show(float progress);
};

}  // namespace game
