#pragma once
// Pauses the level when the window loses the focus or the app goes to the background during play, as the
// pause control would (GameMangaer::pausebutton): a player who switches away comes back to the pause panel,
// not to a fighter beaten while nobody watched. "In play" is when the pause control could be pressed: it is
// on screen and the game's time runs. It sits on the object of the level's GameMangaer.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class PauseOnFocusLoss : public engine::Component {
public:
    static constexpr std::string_view typeName = "PauseOnFocusLoss";
    static void describe(engine::TypeBuilder<PauseOnFocusLoss>&) {}

protected:
    void update() override;
};

}  // namespace game
