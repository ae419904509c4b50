#pragma once
// Lets the controls of a panel prototype reach the level's manager and its rewarded videos. A prototype cannot
// name an object of the scene it is placed in, so a panel's buttons bind to this component inside the panel:
// each manager operation calls the one of the same name on the scene's GameMangaer, and ShowRewardedAd asks
// the scene's rewarded videos (game/ads/RewardedVideos.h) for the video of a reward code. With neither in play a
// press is logged and does nothing.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string_view>

namespace game {

class GameMangaer;

class LevelPanelControls : public engine::Component {
public:
    static constexpr std::string_view typeName = "LevelPanelControls";
    static void describe(engine::TypeBuilder<LevelPanelControls>& type) {
        type.operation("next", &LevelPanelControls::next)
            .operation("onrestart", &LevelPanelControls::onrestart)
            .operation("Home", &LevelPanelControls::Home)
            .operation("Homerefpausenandfail", &LevelPanelControls::Homerefpausenandfail)
            .operation("levelfail", &LevelPanelControls::levelfail)
            .operation("timeon", &LevelPanelControls::timeon)
            .operation("resume", &LevelPanelControls::resume)
            .operation("pausebutton", &LevelPanelControls::pausebutton)
            .operation("ShowRewardedAd", &LevelPanelControls::ShowRewardedAd);
    }

    void next();
    void onrestart();
    void Home();
    void Homerefpausenandfail();
    void levelfail();
    void timeon();
    void resume();
    void pausebutton();
    // The rewarded video of that reward code (rewardcode in game/ads/RewardedVideos.h).
    void ShowRewardedAd(int Num);

private:
    // The scene's manager, or nullptr (logged with the operation pressed).
    GameMangaer* manager(std::string_view operation) const;
};

}  // namespace game
