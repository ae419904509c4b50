/*
 * Drives the main menu: scene buttons call the registered operations, which switch panels, play
 * sounds, ask for ads and store the mode to play. Adventure, Destruction and Monster store their
 * mode at once. Multiplayer first checks the network and then starts FindPlayer, which stores
 * Versus only after its wait has ended. Other menu code, such as the level loading, finds this
 * object through the static instance.
 */
#include "game/menu/MainMangaer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/ads/AdsManager.h"

#include <cmath>

namespace game {
namespace {

// These are positions in the panels list, so reordering that list in the scene means changing them
// too.
constexpr int DailyPanel = 0;
constexpr int FighterPanel = 1;
constexpr int ModePanel = 2;
constexpr int UpgradePanel = 4;
constexpr int VersusPanel = 5;
constexpr int VersusStagePanel = 6;
// Both bounds are meant to be drawn; Multiplayer adds 1 to the upper one because it treats the end
// of the range as exclusive.
constexpr int ShortestSearch = 3;  // seconds
constexpr int LongestSearch = 9;

// May return null after logging the warning, so callers test the result.
AdsManager* ads() {
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) engine::log::warning("no AdsManager in play: the menu's ad is skipped");
    return manager;
}

void showInterstitialBehindPanel() {
    if (AdsManager* manager = ads()) manager->ShowInterWithLodPanel();
}

// The name serves only the warning, which tells which camera field is unset.
void setPriority(const engine::Handle<engine::VirtualCamera>& camera, int priority, std::string_view name,
                 const engine::Component& owner) {
    if (engine::VirtualCamera* target = camera.get())
        target->priority = priority;
    else
        engine::log::warning(describeOwner(owner) + ": " + std::string(name) + " is not set");
}

}  // namespace

// The strings are the names under which fields and operations are registered, so renaming a member
// here need not change its string, while changing a string changes the name that content must use.
void MainMangaer::describe(engine::TypeBuilder<MainMangaer>& type) {
    type.field("panels", &MainMangaer::panels)
        .field("LoadingScreen", &MainMangaer::LoadingScreen)
        .field("NointernetPanel", &MainMangaer::NointernetPanel)
        .field("SearchingOpponentPanel", &MainMangaer::SearchingOpponentPanel)
        .field("CM1", &MainMangaer::CM1)
        .field("CM2", &MainMangaer::CM2)
        .field("slider", &MainMangaer::slider)
        .field("Pricetext", &MainMangaer::Pricetext)
        .field("Countdown", &MainMangaer::Countdown)
        .field("LoadingScreenPercentText", &MainMangaer::LoadingScreenPercentText)
        .field("Timer", &MainMangaer::Timer)
        .field("TimeToWait", &MainMangaer::TimeToWait)
        .field("intergertime", &MainMangaer::intergertime)
        .field("randomnumber", &MainMangaer::randomnumber)
        .field("audioplayer", &MainMangaer::audioplayer)
        .field("dailyreward", &MainMangaer::dailyreward)
        .operation("ChangeCamera1", &MainMangaer::ChangeCamera1)
        .operation("ChangeCamera2", &MainMangaer::ChangeCamera2)
        .operation("charcterselectionactive", &MainMangaer::charcterselectionactive)
        .operation("modeselection", &MainMangaer::modeselection)
        .operation("levelslectionactive", &MainMangaer::levelslectionactive)
        .operation("Adventure", &MainMangaer::Adventure)
        .operation("Multiplayer", &MainMangaer::Multiplayer)
        .operation("Destruction", &MainMangaer::Destruction)
        .operation("Monster", &MainMangaer::Monster)
        .operation("resettimer", &MainMangaer::resettimer)
        .operation("btnsound", &MainMangaer::btnsound)
        .operation("backbtn", &MainMangaer::backbtn)
        .operation("prev_next", &MainMangaer::prev_next)
        .operation("itempur", &MainMangaer::itempur)
        .operation("selectsound", &MainMangaer::selectsound)
        .operation("shownetbadonback", &MainMangaer::shownetbadonback)
        .operation("AdsUrl", &MainMangaer::AdsUrl);
}

// Set already here, so that the menu's other components find the manager whatever order they start in.
void MainMangaer::awake() { instance = this; }

void MainMangaer::start() {
    // Assigned again, so if several managers exist the last one to start is the one found.
    instance = this;
    if (AudioPlayer* player = audioplayer.get())
        player->playMusic("Music");
    else
        engine::log::warning(describeOwner(*this) + ": audioplayer is not set, so the menu has no music");
    Timer = 0.0f;
    // With a day to claim the daily reward panel keeps the state the scene gives it; without one it is hidden.
    if (DailyRewardManager* calendar = dailyreward.get()) {
        // Only ever hides the panel. With no dailyreward set, the panel also keeps its scene
        // state.
        if (!calendar->isRewardAvailable()) showPanel(DailyPanel, false);
    }
}

// An index that yields no panel is passed over, so callers can switch several panels without
// testing each.
void MainMangaer::showPanel(int index, bool shown) {
    if (engine::SceneObject* panel = listElement(panels, index, "panels", "the panel index", *this))
        panel->setActive(shown);
}

// Gives CM1 priority 10 and CM2 priority 12, leaving CM2 the higher; ChangeCamera2 swaps the two
// values.
void MainMangaer::ChangeCamera1() {
    setPriority(CM1, 10, "CM1", *this);
    setPriority(CM2, 12, "CM2", *this);
}

void MainMangaer::ChangeCamera2() {
    setPriority(CM2, 10, "CM2", *this);
    setPriority(CM1, 12, "CM1", *this);
}

void MainMangaer::charcterselectionactive() {
    showPanel(FighterPanel, true);
    btnsound();
    showPanel(UpgradePanel, true);
}

void MainMangaer::modeselection() {
    btnsound();
    showPanel(ModePanel, true);
}

// Opens the same mode panel as modeselection, click sound included; the level lists are not
// touched here.
void MainMangaer::levelslectionactive() { modeselection(); }

// The mode goes into the store before the ad is requested, so the choice is kept even when no
// AdsManager is in play. Unlike Destruction and Monster, this plays no click sound itself.
void MainMangaer::Adventure() {
    world().store().setInt(keys::ModetoPlay, static_cast<int>(GameMode::Adventure));
    showInterstitialBehindPanel();
}

void MainMangaer::Destruction() {
    btnsound();
    world().store().setInt(keys::ModetoPlay, static_cast<int>(GameMode::Destruction));
    showInterstitialBehindPanel();
}

void MainMangaer::Monster() {
    btnsound();
    world().store().setInt(keys::ModetoPlay, static_cast<int>(GameMode::Monster));
    showInterstitialBehindPanel();
}

// The ad request, the music stop and the sound come before the network check, so they happen
// offline as well. The offline path returns before any search starts and leaves the stored mode as
// it was.
void MainMangaer::Multiplayer() {
    showInterstitialBehindPanel();
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Multisound");
    if (world().device().reachability() == engine::Reachability::NotReachable) {
        GlobalAudioPlayer::PlaySFX("Sorrysound");
        setReferenceActive(NointernetPanel, true, "NointernetPanel", *this);
        engine::log::info("No intermnet");
        return;
    }
    randomnumber = world().random().range(ShortestSearch, LongestSearch + 1);
    // TimeToWait holds the time already waited, not the time left; the target is randomnumber. It
    // is cleared here, while FindPlayer clears Timer.
    TimeToWait = 0.0f;
    startRoutine(FindPlayer());
}

// The search is a timed wait: nothing in the loop looks for an opponent, and it ends once
// TimeToWait reaches randomnumber. With a draw of 3 and frames of 0.02 s, that takes about 150
// frames.
engine::Routine MainMangaer::FindPlayer() {
    Timer = 0.0f;
    setReferenceActive(SearchingOpponentPanel, true, "SearchingOpponentPanel", *this);
    while (TimeToWait < static_cast<float>(randomnumber)) {
        // This is the ordinary frame time, not the unscaled one that DisplayTurntable uses, so the
        // wait follows the game's time scale.
        const float frame = world().time().deltaTime();
        TimeToWait += frame;
        Timer += frame;
        // Rounding makes the label show 1 from just past 0.5 s; 2.5 gives 2 and 3.5 gives 4.
        intergertime = static_cast<int>(std::lrint(Timer));  // halves go to the even neighbour
        if (engine::Text* label = Countdown.get()) label->text = std::to_string(intergertime);
        // Without this suspension the whole wait would run inside one frame, adding the same frame
        // time over and over.
        co_await engine::waitEndOfFrame();
    }
    // The mode is stored before the versus panels appear, so whatever they start already finds
    // Versus in the store. The search panel is hidden last, after its replacements are shown.
    world().store().setInt(keys::ModetoPlay, static_cast<int>(GameMode::Versus));
    showPanel(VersusPanel, true);
    showPanel(VersusStagePanel, true);
    showPanel(ModePanel, false);
    setReferenceActive(SearchingOpponentPanel, false, "SearchingOpponentPanel", *this);
}

// Returns from the versus panels to the mode panel and restarts the music that Multiplayer
// stopped. The stored mode stays Versus until another mode button overwrites it.
void MainMangaer::resettimer() {
    GlobalAudioPlayer::PlayMusic("Music");
    showPanel(ModePanel, true);
    showPanel(VersusPanel, false);
    showPanel(VersusStagePanel, false);
    Timer = 0.0f;
}

void MainMangaer::btnsound() { GlobalAudioPlayer::PlaySFX("btnclick"); }

void MainMangaer::backbtn() { GlobalAudioPlayer::PlaySFX("backclick"); }

void MainMangaer::prev_next() { GlobalAudioPlayer::PlaySFX("prevornext"); }

void MainMangaer::itempur() { GlobalAudioPlayer::PlaySFX("itempur"); }

void MainMangaer::selectsound() { GlobalAudioPlayer::PlaySFX("select"); }

// Does nothing beyond the logged warning when no AdsManager is in play.
void MainMangaer::shownetbadonback() {
    if (AdsManager* manager = ads()) manager->ShowNetB();
}

// An address that is not opened is only logged; the player gets no message and the menu stays as
// it is.
void MainMangaer::AdsUrl(std::string url) {
    if (!world().device().openUrl(url))
        engine::log::warning(describeOwner(*this) + ": the link was not opened; only http and https addresses are");
}

}  // namespace game
