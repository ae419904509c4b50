#pragma once
// The level scene's manager: one per load of "01_Game", reached through `instance`. At start-up it reads the
// mode saved under "ModetoPlay" and activates that mode's part of the scene; the layout controllers then ask
// it to place the chosen fighter at the level's start point under the objective panel. It drives the
// progress bar and answers the pause, resume, restart, next-level and home controls with their ads. It also
// holds the panels, texts and counters the level's end uses.
//
// The lists indexed by the menu's selections (Characters, playericononprogressbar, belts, Modes) are
// range-checked: a selection without an entry is logged as an error naming the list and the value, and that
// step is skipped, so a level started without the menu's choices runs without a fighter instead of failing.
//
// It is the level flow that the combat code reaches through LevelHooks (the combat code sits below the level).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/LevelHooks.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class GameMangaer : public engine::Component, public ILevelFlow {
public:
    static constexpr std::string_view typeName = "GameMangaer";
    static constexpr float FallingBoxDelay = 5.0f;  // from the start of a falling-box cycle to its warning
    static void describe(engine::TypeBuilder<GameMangaer>& type);

    // The listener type of onrespawn: no arguments, no result.
    using ondeathevent = engine::Event<>::Callback;

    using ObjectRef = engine::Handle<engine::SceneObject>;
    using TextRef = engine::Handle<engine::Text>;

    ObjectRef Confetti;                     // confetti above the fighter at the victory dance
    std::vector<ObjectRef> panels;          // 1 the fail panel, 2 the level-complete panel, 3 the in-level HUD
    ObjectRef StartObjectivepanel;          // shown when the fighter is placed; the scene closes it
    ObjectRef Pooler;                       // the object pool, activated when the versus fighter is placed
    TextRef LevelObjectiveText;             // the objective on StartObjectivepanel
    TextRef TotalPrizeText;                 // level-complete panel texts
    TextRef Startext;
    TextRef BonusRewardTxt;
    TextRef CoinsPickRwdTxt;
    TextRef levelfailedtotalprizetext;      // the fail panel's prize
    TextRef progresspercent;                // the percentage beside the progress bar
    std::vector<ObjectRef> belts;           // one per belt, element = belt number - 1
    std::vector<ObjectRef> Modes;           // the mode objects, element = mode number
    std::vector<ObjectRef> Characters;      // fighter prototypes, element = fighter index
    std::vector<ObjectRef> stars;           // level-complete stars
    std::vector<ObjectRef> Beltimg;         // belt images of the new-belt notice, element = belt number
    std::vector<ObjectRef> RewardButtons;   // reward-multiplier buttons
    std::vector<engine::Handle<engine::UiImage>> playericononprogressbar;  // icons, element = fighter index
    ObjectRef Restartbutton;                // level-complete panel controls
    ObjectRef nextbutton;
    ObjectRef pausebtn;                     // the HUD's pause control
    std::vector<ObjectRef> failpanelbutton; // fail panel controls
    ObjectRef Pausepanel;
    ObjectRef beltnotisimage;               // the frame of the new-belt notice
    ObjectRef coincounterbox;               // coin counter of bonus levels
    ObjectRef timeimage;                    // countdown of bonus and time-limit levels
    ObjectRef Revivepanel;                  // the revive offer
    ObjectRef PrevPosbeforRevived;          // marker of the revive point
    engine::Handle<engine::Slider> Progressbar;     // level progress; its maximum is the level's unit count
    engine::Handle<engine::UiImage> progressicon;   // the fighter's icon on the progress bar
    ObjectRef instantiatedPlayer;           // the live fighter, made by the placing and by the revive
    bool usefallitem = false;               // the falling-box cycle may run
    static inline bool isboxfalling = false;  // a falling-box cycle is under way; cleared at each start-up
    TextRef coincounter;                    // HUD coin count
    bool isgamecompleted = false;           // the level has ended (won, or lost by the time limit)
    bool isgamefailed = false;              // the fighter is down and not yet revived
    float maxhealth = 0.0f;                 // MaxHp of the chosen fighter's prototype, read at start-up
    static inline engine::Handle<GameMangaer> instance;  // the scene's manager
    int fixedpriceformultiplayer = 0;       // prize of a versus win, 50 to 99, drawn at start-up
    float Averagehealth = 0.0f;             // health score of the level's end
    int totalReward = 0;                    // coins paid for the completed level
    int lvlfailprize = 0;                   // coins paid for the failed level
    float Progper = 0.0f;                   // progress in percent, unrounded
    int progressvalininteger = 0;           // progress in percent, truncated toward zero
    // Raised once by a revive after the new fighter is placed. It is LevelHooks::onrespawn, so that the combat
    // code can listen without including this header.
    static inline engine::Event<>& onrespawn = LevelHooks::onrespawn;

    // Activate the mode object of adventure, versus (also hiding the pause control), destruction, monster.
    void advaturemood();
    void multiplayer();
    void Destrution();
    void Monster();

    // Places a copy of the chosen fighter at the active wave system's PlayerPosition and shows the objective
    // panel with the level's objective. The layout controllers call it once the level layout is active.
    void characteractive();
    // Versus: places a copy of the chosen fighter at the versus controller's PlayerPosinmultilayer and
    // activates the object pool; no objective panel. The versus countdown calls it.
    void characteractiveformultuplayer();

    // One more unit destroyed: the bar's value rises by 1 (clamped at its maximum) and the percentage texts
    // follow the clamped value.
    void increaseprogress() override;

    // Interstitial, click, pause panel shown, time frozen, falling boxes held.
    void pausebutton();
    // Click, time running, pause panel hidden, falling boxes allowed.
    void resume();
    // Time running; the objective panel's confirm control calls it.
    void timeon();

    // Interstitial, click, the level number of the mode being played raised by 1, the level scene reloaded.
    void next();
    // Interstitial, click, the level scene reloaded.
    void onrestart();
    // Level-complete panel: video ad, click, the menu. After the fifth level of a belt the new-belt notice is
    // shown first for 3 seconds.
    void Home();
    // Pause and fail panels: video ad, click, the menu; no belt notice.
    void Homerefpausenandfail();
    // The scene transition effect's sound.
    void soundtransiction();

    // --- ILevelFlow, for the combat code ---
    // isgamecompleted.
    bool isLevelOver() const override { return isgamecompleted; }
    // The Characters element of the chosen fighter (an error when the list has none for that index).
    const engine::SceneObject* chosenFighterPrototype() const override { return chosenFighter(); }
    // isgamefailed := true, and every enemy AI switched off (EnemyManager.PlayerHasDied).
    void fighterFell() override;
    // PrevPosbeforRevived moves there; nothing when it is not set.
    void markRevivePoint(glm::vec3 position, glm::quat rotation) override;
    // Called 3 s after the fighter's fall: the revive offer, or in versus the fail panel at once.
    void showrevivepanel() override;
    // --- the level's end: completion (LevelCompletion.cpp), failure and revive (LevelFailure.cpp) ---
    // The won level: the level is over at once, the HUD goes, 2 s later the fighter dances, then levelComplete
    // runs on the manager. The caller owns this routine (the wave system's objective check runs it as its own).
    engine::Routine levelcomprocedure();
    // The same sequence owned by the manager, for a caller that cannot own a routine: a scene event or a test
    // script (operation "levelcomprocedure").
    void beginlevelcomprocedure();
    // Scene events: begin levelComplete directly (the versus win comes this way).
    void showlevelcompletepanel();
    void showmultiplayerpanel();
    // After a completed rewarded video: the prize paid is doubled (the fail prize too) or tripled. The
    // multiplier buttons are hidden at once, so a level gets one multiplier.
    void Reward2x();
    void Reward3x();
    // The level is lost: the lose sound, an interstitial, the fail panel and its consolation prize paid.
    void levelfail();
    // After a completed rewarded video: a new fighter where the old one fell, then onrespawn.
    void Revive();

    // Shows or hides the progress bar and its percentage together (a countdown level hides both).
    void showProgressBar(bool shown);

protected:
    void awake() override;
    void start() override;
    // Pays a multiplied prize whose taking back has happened but whose paying has not, so that leaving the
    // level during a multiplier's second loses no coins.
    void onDestroy() override;
    // Starts a falling-box cycle when none is under way and the level and its layout allow one.
    void lateUpdate() override;

private:
    // One falling-box cycle: 5 seconds, then the pooled "Warning" marker at the live fighter's feet.
    engine::Routine Fallobject();
    // The fighter prototype of the selection, or nullptr (logged).
    const engine::SceneObject* chosenFighter() const;
    void showChosenIcon();
    void readMaxHealth();
    void activateMode(int mode);
    void activateBelt();
    // The video ad, the click, time running and the menu loaded.
    void goToMenu();
    engine::Routine shownewbeltisunlockpanel();

    // The level's end, in the order the sequences run them.
    engine::Routine levelComplete();
    // Pays the won level's prize from `basePrize` and shows it on the level-complete panel.
    void payLevelPrize(int basePrize);
    void DancingFn();
    engine::Routine Showstars();
    engine::Routine For2xReward();
    engine::Routine For3xReward();
    engine::Routine getrevive();

    int pendingPrize_ = 0;  // coins taken back by a multiplier and not yet paid again
};

}  // namespace game
