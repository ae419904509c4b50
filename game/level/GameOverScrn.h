#pragma once
// The title of a level-end panel, whose colour runs back and forth through a gradient while it is shown, in
// game time (so it stands still while the game is frozen). With `speed` 3.5 one sweep across the gradient
// takes about 0.29 seconds.
//
// It carries the scene loader's state (loadSceneInProgress) and the restart and continue prompts of the
// framework's game-over screen; the level's flow uses neither.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/ColorGradient.h"

#include <string>

namespace game {

class GameOverScrn : public engine::Component {
public:
    static constexpr std::string_view typeName = "GameOverScrn";
    static void describe(engine::TypeBuilder<GameOverScrn>& type) {
        type.field("loadSceneInProgress", &GameOverScrn::loadSceneInProgress)
            .field("text", &GameOverScrn::text)
            .field("subtext", &GameOverScrn::subtext)
            .field("TextRestart", &GameOverScrn::TextRestart)
            .field("TextNextLevel", &GameOverScrn::TextNextLevel)
            .field("ColorTransition", &GameOverScrn::ColorTransition)
            .field("speed", &GameOverScrn::speed)
            .field("restartInProgress", &GameOverScrn::restartInProgress);
    }

    bool loadSceneInProgress = false;
    engine::Handle<engine::Text> text;     // the title whose colour cycles
    engine::Handle<engine::Text> subtext;  // a second text; only its presence is checked
    std::string TextRestart = "Press any key to restart";
    std::string TextNextLevel = "Press any key to continue";
    ColorGradient ColorTransition;
    float speed = 3.5f;
    bool restartInProgress = false;

    // t folded back and forth into 0..1: 0.25 stays 0.25, 1.25 becomes 0.75, 2.25 becomes 0.25.
    static float pingPong(float t);

protected:
    void onEnable() override;
    void update() override;
};

}  // namespace game
