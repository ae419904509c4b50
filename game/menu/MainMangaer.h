#pragma once
// The hub of the menu scene "MainMenu", one per menu visit, reached through `instance`. It owns the menu's
// panels, the loading screen the level launches show, the coin label the shops write, the two virtual
// cameras, and the pretend search for a versus opponent. Its operations are bound to the menu's buttons: they
// switch panels, play the button sounds, store the chosen mode under "ModetoPlay" and show an interstitial.
//
// Panels by index: 0 the daily reward, 1 and 4 the fighter selection (shown together), 2 the mode selection,
// 3 free for the scene, 5 and 6 the versus presentation (shown when a search ends). The rest of the panel
// switching is wired in the scene.
//
// The versus search makes no network traffic: it only asks the device whether a connection exists, then
// waits a random 3 to 9 seconds, counting the seconds up on `Countdown`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/AudioPlayer.h"
#include "game/rewards/DailyRewardManager.h"

#include <string>
#include <vector>

namespace game {

class MainMangaer : public engine::Component {
public:
    static constexpr std::string_view typeName = "MainMangaer";
    static void describe(engine::TypeBuilder<MainMangaer>& type);

    using ObjectRef = engine::Handle<engine::SceneObject>;
    using TextRef = engine::Handle<engine::Text>;

    std::vector<ObjectRef> panels;                 // by the indices above
    ObjectRef LoadingScreen;                       // the overlay shown while the level scene loads
    ObjectRef NointernetPanel;                     // shown when the versus search finds no connection
    ObjectRef SearchingOpponentPanel;              // shown while the versus search runs
    engine::Handle<engine::VirtualCamera> CM1;     // the higher priority of the two is live
    engine::Handle<engine::VirtualCamera> CM2;
    engine::Handle<engine::Slider> slider;         // a level load's progress, 0 to 1
    TextRef Pricetext;                             // the coin balance label, written by the shops
    TextRef Countdown;                             // the versus search's seconds counter
    TextRef LoadingScreenPercentText;              // a level load's percentage
    float Timer = 0.0f;                            // seconds into the current search
    float TimeToWait = 0.0f;                       // the same, compared with randomnumber
    int intergertime = 0;                          // Timer rounded, as shown
    int randomnumber = 0;                          // the search's length in whole seconds, 3 to 9
    static inline engine::Handle<MainMangaer> instance;
    engine::Handle<AudioPlayer> audioplayer;       // starts the menu music
    engine::Handle<DailyRewardManager> dailyreward;  // asked at start whether a day can be claimed

    // CM2 becomes live (CM1 priority 10, CM2 12); ChangeCamera2 the other way round.
    void ChangeCamera1();
    void ChangeCamera2();
    // Panel 1, the click, panel 4.
    void charcterselectionactive();
    // The click, panel 2; levelslectionactive does the same.
    void modeselection();
    void levelslectionactive();
    // The mode buttons: "ModetoPlay" 0, 2 or 3 (destruction and monster also click), then the interstitial
    // behind its loading panel.
    void Adventure();
    void Destruction();
    void Monster();
    // The versus button: the interstitial, the music stopped, "Multisound", then the search, or with no
    // connection "Sorrysound" and NointernetPanel.
    void Multiplayer();
    // The music again, panel 2 shown, panels 5 and 6 hidden, Timer 0. A running search still finishes.
    void resettimer();
    // Button sounds: "btnclick", "backclick", "prevornext", "itempur", "select".
    void btnsound();
    void backbtn();
    void prev_next();
    void itempur();
    void selectsound();
    // Network B's video ad.
    void shownetbadonback();
    // Opens an http or https address in the device's browser; anything else is refused and logged.
    void AdsUrl(std::string url);

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine FindPlayer();
    void showPanel(int index, bool shown);
};

}  // namespace game
