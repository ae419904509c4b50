/*
 * Runs a level from its start-up to the way out. At start it reads the saved mode, switches on the
 * objects of that mode and prepares the progress display; the fighter is placed later, by
 * characteractive or characteractiveformultuplayer, which are registered as operations. The flags
 * isgamecompleted and isgamefailed are shared with the wave system's objective check and the
 * falling-box cycle. Pausing and resuming work through the world's time scale, and each function
 * here that loads a scene also sets that scale back to 1. The player's choices of belt, level and
 * fighter come from the selections, not from the scene.
 */
#include "game/level/GameMangaer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/ads/AdsManager.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/LevelCalls.h"
#include "game/level/Multiplayeringame.h"
#include "game/level/SceneLists.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"
#include "game/unit/HealthSystem.h"

#include <string>

namespace game {
namespace {

// Both next and onrestart load this one scene; which mode, belt and level it shows depends on the
// store and the selections read when it starts.
constexpr std::string_view LevelScene = "01_Game";
constexpr std::string_view MenuScene = "MainMenu";
constexpr int BeltLevels = 5;  // the fifth level of a belt leads home through the new-belt notice
constexpr float NewBeltNoticeSeconds = 3.0f;

using levelcalls::click;
using levelcalls::setText;
using levelcalls::showInterstitial;
using levelcalls::showVideoAd;

}  // namespace

// The registered names are what content refers to, so renaming a member does not require renaming
// its string. One pair differs on purpose of use: the operation "levelcomprocedure" runs
// beginlevelcomprocedure, while the wave system starts the routine levelcomprocedure directly.
void GameMangaer::describe(engine::TypeBuilder<GameMangaer>& type) {
    type.field("Confetti", &GameMangaer::Confetti)
        .field("panels", &GameMangaer::panels)
        .field("StartObjectivepanel", &GameMangaer::StartObjectivepanel)
        .field("Pooler", &GameMangaer::Pooler)
        .field("LevelObjectiveText", &GameMangaer::LevelObjectiveText)
        .field("TotalPrizeText", &GameMangaer::TotalPrizeText)
        .field("Startext", &GameMangaer::Startext)
        .field("BonusRewardTxt", &GameMangaer::BonusRewardTxt)
        .field("CoinsPickRwdTxt", &GameMangaer::CoinsPickRwdTxt)
        .field("levelfailedtotalprizetext", &GameMangaer::levelfailedtotalprizetext)
        .field("progresspercent", &GameMangaer::progresspercent)
        .field("belts", &GameMangaer::belts)
        .field("Modes", &GameMangaer::Modes)
        .field("Characters", &GameMangaer::Characters)
        .field("stars", &GameMangaer::stars)
        .field("Beltimg", &GameMangaer::Beltimg)
        .field("RewardButtons", &GameMangaer::RewardButtons)
        .field("playericononprogressbar", &GameMangaer::playericononprogressbar)
        .field("Restartbutton", &GameMangaer::Restartbutton)
        .field("nextbutton", &GameMangaer::nextbutton)
        .field("pausebtn", &GameMangaer::pausebtn)
        .field("failpanelbutton", &GameMangaer::failpanelbutton)
        .field("Pausepanel", &GameMangaer::Pausepanel)
        .field("beltnotisimage", &GameMangaer::beltnotisimage)
        .field("coincounterbox", &GameMangaer::coincounterbox)
        .field("timeimage", &GameMangaer::timeimage)
        .field("Revivepanel", &GameMangaer::Revivepanel)
        .field("PrevPosbeforRevived", &GameMangaer::PrevPosbeforRevived)
        .field("Progressbar", &GameMangaer::Progressbar)
        .field("progressicon", &GameMangaer::progressicon)
        .state("instantiatedPlayer", &GameMangaer::instantiatedPlayer)
        .field("usefallitem", &GameMangaer::usefallitem)
        .field("coincounter", &GameMangaer::coincounter)
        .state("isgamecompleted", &GameMangaer::isgamecompleted)
        .state("isgamefailed", &GameMangaer::isgamefailed)
        .field("maxhealth", &GameMangaer::maxhealth)
        .field("fixedpriceformultiplayer", &GameMangaer::fixedpriceformultiplayer)
        .field("Averagehealth", &GameMangaer::Averagehealth)
        .field("totalReward", &GameMangaer::totalReward)
        .field("lvlfailprize", &GameMangaer::lvlfailprize)
        .field("Progper", &GameMangaer::Progper)
        .field("progressvalininteger", &GameMangaer::progressvalininteger)
        .operation("advaturemood", &GameMangaer::advaturemood)
        .operation("multiplayer", &GameMangaer::multiplayer)
        .operation("Destrution", &GameMangaer::Destrution)
        .operation("Monster", &GameMangaer::Monster)
        .operation("characteractive", &GameMangaer::characteractive)
        .operation("characteractiveformultuplayer", &GameMangaer::characteractiveformultuplayer)
        .operation("increaseprogress", &GameMangaer::increaseprogress)
        .operation("pausebutton", &GameMangaer::pausebutton)
        .operation("resume", &GameMangaer::resume)
        .operation("timeon", &GameMangaer::timeon)
        .operation("next", &GameMangaer::next)
        .operation("onrestart", &GameMangaer::onrestart)
        .operation("Home", &GameMangaer::Home)
        .operation("Homerefpausenandfail", &GameMangaer::Homerefpausenandfail)
        .operation("soundtransiction", &GameMangaer::soundtransiction)
        .operation("levelcomprocedure", &GameMangaer::beginlevelcomprocedure)
        .operation("showlevelcompletepanel", &GameMangaer::showlevelcompletepanel)
        .operation("showmultiplayerpanel", &GameMangaer::showmultiplayerpanel)
        .operation("Reward2x", &GameMangaer::Reward2x)
        .operation("Reward3x", &GameMangaer::Reward3x)
        .operation("showrevivepanel", &GameMangaer::showrevivepanel)
        .operation("levelfail", &GameMangaer::levelfail)
        .operation("Revive", &GameMangaer::Revive);
}

// Set already here, not only at start-up, so that components starting before the manager find it.
void GameMangaer::awake() {
    instance = this;
    LevelHooks::setLevel(this);
}

void GameMangaer::start() {
    instance = this;
    LevelHooks::setLevel(this);
    showChosenIcon();
    GlobalAudioPlayer::PlayMusic("Music");
    // While this flag is set, lateUpdate starts no falling-box cycle, so a level must begin with
    // it cleared.
    isboxfalling = false;
    fixedpriceformultiplayer = world().random().range(50, 100);
    readMaxHealth();
    // Hidden first and shown again only by the adventure and destruction cases below; versus,
    // monster and an unknown mode leave it hidden.
    showProgressBar(false);

    // A store without a saved mode yields 0, which is adventure. A number outside 0 to 3 matches
    // no case and ends in the default branch, which only logs.
    const int mode = world().store().getInt(keys::ModetoPlay, 0);
    switch (static_cast<GameMode>(mode)) {
    case GameMode::Adventure:
        activateBelt();
        advaturemood();
        showProgressBar(true);
        setText(progresspercent, "0%", "progresspercent", *this);
        // This only permits falling boxes. The cycle also needs fallingboxes set on the active
        // layout, so a level with that flag off drops none.
        usefallitem = true;
        break;
    case GameMode::Versus:
        multiplayer();
        break;
    case GameMode::Destruction:
        Destrution();
        showProgressBar(true);
        setText(progresspercent, "0%", "progresspercent", *this);
        usefallitem = true;
        break;
    case GameMode::Monster:
        Monster();
        usefallitem = true;
        break;
    default:
        engine::log::error(describeOwner(*this) + ": the saved mode \"" + std::string(keys::ModetoPlay) +
                           "\" is " + std::to_string(mode) +
                           ", which is no mode (0 adventure, 1 versus, 2 destruction, 3 monster); "
                           "the level starts without a mode and without a fighter");
        break;
    }
}

// Returns the entry in Characters from which the fighter is instantiated, not the fighter standing
// in the level; that one is instantiatedPlayer.
const engine::SceneObject* GameMangaer::chosenFighter() const {
    const int index = selections::characterSelection::currentPlayer;
    return listElement(Characters, index, "Characters", "fighter index " + std::to_string(index), *this);
}

void GameMangaer::showChosenIcon() {
    const int index = selections::characterSelection::currentPlayer;
    const engine::UiImage* icon = listElement(playericononprogressbar, index, "playericononprogressbar",
                                              "fighter index " + std::to_string(index), *this);
    engine::UiImage* shown = progressicon.get();
    if (!shown) {
        engine::log::warning(describeOwner(*this) + ": progressicon is not set");
        return;
    }
    // Without an icon for the chosen fighter the displayed image keeps the sprite and colour it
    // already has.
    if (!icon) return;
    shown->sprite = icon->sprite;
    shown->color = icon->color;
}

// Reads MaxHp from the Characters entry, so the value is available before a fighter has been
// placed. If the entry or its HealthSystem is missing, maxhealth keeps its earlier value.
void GameMangaer::readMaxHealth() {
    const engine::SceneObject* fighter = chosenFighter();
    if (!fighter) return;
    if (const HealthSystem* health = fighter->getComponent<HealthSystem>())
        maxhealth = health->MaxHp;
    else
        engine::log::error("No HealthSystem component found on " + fighter->name());
}

// The percentage goes with its bar, so no mode shows a figure without the bar it belongs to.
void GameMangaer::showProgressBar(bool shown) {
    if (engine::Slider* bar = Progressbar.get())
        bar->object().setActive(shown);
    else
        engine::log::warning(describeOwner(*this) + ": Progressbar is not set");
    if (engine::Text* percent = progresspercent.get()) percent->object().setActive(shown);
}

// The mode number is used directly as the index into Modes, so that list must be ordered
// adventure, versus, destruction, monster.
void GameMangaer::activateMode(int mode) {
    activateListElement(Modes, mode, "Modes", "mode " + std::to_string(mode), *this);
}

void GameMangaer::activateBelt() {
    // Belt numbers count from 1 and the list from 0, hence the subtraction below: belt 3 switches
    // on belts[2].
    const int belt = selections::Beltselection::beltNum;
    if (belt == 0)  // nothing chosen: a developer opened the level without the menu
        engine::log::info(describeOwner(*this) + ": no belt was chosen (belt number 0), so no belt is shown");
    else
        activateListElement(belts, belt - 1, "belts", "belt number " + std::to_string(belt), *this);
}

void GameMangaer::advaturemood() { activateMode(static_cast<int>(GameMode::Adventure)); }

// Versus is the one mode that takes the pause button away, so pausebutton and resume are not
// reached through that button there.
void GameMangaer::multiplayer() {
    activateMode(static_cast<int>(GameMode::Versus));
    setReferenceActive(pausebtn, false, "pausebtn", *this);
}

void GameMangaer::Destrution() { activateMode(static_cast<int>(GameMode::Destruction)); }

void GameMangaer::Monster() { activateMode(static_cast<int>(GameMode::Monster)); }

// Places the chosen fighter at the active layout's start point and opens the objective panel. It
// needs a wave system that has already woken, since instance is set in its awake. Each call with a
// valid start and fighter instantiates another fighter and points instantiatedPlayer at the
// newest.
void GameMangaer::characteractive() {
    const EnemyWaveSystem* waves = EnemyWaveSystem::instance.get();
    // Null both when there is no wave system and when it has no PlayerPosition; the branches below
    // tell the two cases apart in the log, and the placement tests only this pointer.
    const engine::SceneObject* start = waves ? waves->PlayerPosition.get() : nullptr;
    if (!waves)
        engine::log::error(describeOwner(*this) + ": no wave system is active, so the fighter has no start point");
    else if (!start)
        engine::log::error(describeOwner(*this) + ": the wave system on " + waves->object().path() +
                           " has no PlayerPosition, so the fighter has no start point");
    const engine::SceneObject* fighter = chosenFighter();
    if (start && fighter) {
        const engine::Transform& pose = start->transform();
        // The falling-box cycle aims at the fighter through this handle, and treats an empty one
        // as a fighter that is gone.
        instantiatedPlayer = &world().instantiate(*fighter, pose.position(), pose.rotation());
    }
    // Shown even when the fighter could not be placed: the wave system has frozen the game, and this panel's
    // control is the way out of the freeze.
    setReferenceActive(StartObjectivepanel, true, "StartObjectivepanel", *this);
    // Without a wave system the text is cleared, so no placeholder from the layout stays on the
    // panel.
    setText(LevelObjectiveText, waves ? waves->levelObjectivetext : std::string{}, "LevelObjectiveText", *this);
}

// The versus counterpart of characteractive: the start point comes from the versus controller
// instead of the wave system, and the Pooler is switched on instead of the objective panel. The
// Pooler is activated even when the fighter could not be placed.
void GameMangaer::characteractiveformultuplayer() {
    const Multiplayeringame* versus = Multiplayeringame::instance.get();
    const engine::SceneObject* start = versus ? versus->PlayerPosinmultilayer.get() : nullptr;
    if (!versus)
        engine::log::error(describeOwner(*this) + ": no versus controller, so the fighter has no start point");
    else if (!start)
        engine::log::error(describeOwner(*this) + ": the versus controller on " + versus->object().path() +
                           " has no PlayerPosinmultilayer, so the fighter has no start point");
    const engine::SceneObject* fighter = chosenFighter();
    if (start && fighter) {
        const engine::Transform& pose = start->transform();
        instantiatedPlayer = &world().instantiate(*fighter, pose.position(), pose.rotation());
    }
    setReferenceActive(Pooler, true, "Pooler", *this);
}

// Marks the fall without ending the level: isgamecompleted stays as it is. While isgamefailed is
// set no new box cycle starts, and one still in its delay ends itself and clears isboxfalling, so
// boxes can fall again once the flag is cleared.
void GameMangaer::fighterFell() {
    isgamefailed = true;
    EnemyManager::PlayerHasDied();
}

// Moves the marker object to the given pose, so the place is kept in the scene and not in a field
// of its own. Without a marker nothing is recorded and nothing is logged.
void GameMangaer::markRevivePoint(glm::vec3 position, glm::quat rotation) {
    if (engine::SceneObject* marker = PrevPosbeforRevived.get()) {
        marker->transform().setPosition(position);
        marker->transform().setRotation(rotation);
    }
}

// Adds one step to the bar and derives the percentage from the bar itself, so there is no separate
// counter to keep in step. The wave system sets the maximum to its unit count: with 12 units,
// going from 2 to 3 gives 3 * 100 / 12 = 25%.
void GameMangaer::increaseprogress() {
    engine::Slider* bar = Progressbar.get();
    if (!bar) {
        engine::log::warning(describeOwner(*this) + ": Progressbar is not set; the progress is not shown");
        return;
    }
    bar->setValue(bar->value() + 1.0f);
    // Tested before the division, as a level whose waves hold no units asks for a maximum of 0.
    const float maximum = bar->maxValue();
    if (maximum > 0.0f) {
        // Multiplied before dividing so that whole-number results stay exact: 53 of 100 reads 53%, not 52%.
        Progper = bar->value() * 100.0f / maximum;
    } else {
        engine::log::warning(describeOwner(*this) + ": the progress bar's maximum is " + std::to_string(maximum) +
                             ", so no percentage can be shown; it stays at 0%");
        Progper = 0.0f;
    }
    // The cast drops the fraction and does not round: 2 of 3 units is 66.67 and reads 66%, so 100%
    // is not shown before the bar is full.
    progressvalininteger = static_cast<int>(Progper);
    setText(progresspercent, std::to_string(progressvalininteger) + "%", "progresspercent", *this);
}

// Besides freezing time this clears usefallitem, which keeps lateUpdate from starting a box cycle
// while the pause panel is open. A cycle already under way is not cancelled by it.
void GameMangaer::pausebutton() {
    showInterstitial();
    click();
    setReferenceActive(Pausepanel, true, "Pausepanel", *this);
    world().time().setTimeScale(0.0f);
    usefallitem = false;
}

// Undoes the three changes of pausebutton. It sets usefallitem to true instead of restoring an
// earlier value, which matches what start sets for adventure, destruction and monster.
void GameMangaer::resume() {
    click();
    world().time().setTimeScale(1.0f);
    setReferenceActive(Pausepanel, false, "Pausepanel", *this);
    usefallitem = true;
}

// Lifts only the freeze, such as the one the wave system applies when enabled; unlike resume it
// touches neither the pause panel nor usefallitem.
void GameMangaer::timeon() { world().time().setTimeScale(1.0f); }

// Moves on by raising the level number of the saved mode and loading the same scene again. The
// numbers are static and so outlive the scene's objects: adventure level 3 becomes 4, and the
// reloaded scene starts with 4.
void GameMangaer::next() {
    showInterstitial();
    click();
    switch (static_cast<GameMode>(world().store().getInt(keys::ModetoPlay, 0))) {
    case GameMode::Adventure: ++selections::levelselection::levelNumber; break;
    case GameMode::Destruction: ++selections::DestructionMode::DeslevelNumber; break;
    case GameMode::Monster: ++selections::MonsterMode::DeslevelNumber; break;
    default: break;  // versus and unknown modes replay the scene as it is
    }
    world().scenes().loadScene(LevelScene);
    world().time().setTimeScale(1.0f);
}

// Loads the scene without changing a level number, so the same level is played again.
void GameMangaer::onrestart() {
    showInterstitial();
    click();
    // A pause or a time-limit loss leaves the scale at 0, and the new scene should not depend on
    // which of them came before.
    world().time().setTimeScale(1.0f);
    world().scenes().loadScene(LevelScene);
}

// Leads to the menu, with a detour on the last level of a belt: in adventure at level number 5 the
// new-belt notice runs first and calls goToMenu itself, hence the return. Level 4, or level 5 of
// another mode, goes straight there.
void GameMangaer::Home() {
    const bool adventure = world().store().getInt(keys::ModetoPlay, 0) == static_cast<int>(GameMode::Adventure);
    if (adventure && selections::levelselection::levelNumber == BeltLevels) {
        startRoutine(shownewbeltisunlockpanel());
        return;
    }
    goToMenu();
}

// Skips the belt test made in Home, so leaving by this way on level 5 shows no new-belt notice.
void GameMangaer::Homerefpausenandfail() { goToMenu(); }

// The shared last step of Home, Homerefpausenandfail and the new-belt notice.
void GameMangaer::goToMenu() {
    showVideoAd();
    click();
    world().time().setTimeScale(1.0f);
    world().scenes().loadScene(MenuScene);
}

// Shows the new belt for NewBeltNoticeSeconds and then leaves for the menu. All belt images are
// hidden first, so an image left active in the scene does not appear beside the new one.
engine::Routine GameMangaer::shownewbeltisunlockpanel() {
    for (const auto& image : Beltimg)
        if (image) image->setActive(false);
    setReferenceActive(beltnotisimage, true, "beltnotisimage", *this);
    // Here the belt number is itself the index, unlike in activateBelt, where it is lowered by
    // one: after belt 1 the image switched on is Beltimg[2].
    const int newBelt = selections::Beltselection::beltNum + 1;
    if (newBelt >= 0 && newBelt < static_cast<int>(Beltimg.size()))
        activateListElement(Beltimg, newBelt, "Beltimg", "belt number " + std::to_string(newBelt), *this);
    else  // the last belt is done: there is no next belt to show, only the notice's frame
        engine::log::info(describeOwner(*this) + ": Beltimg has no image of belt " + std::to_string(newBelt));
    co_await engine::waitSeconds(NewBeltNoticeSeconds);
    setReferenceActive(beltnotisimage, false, "beltnotisimage", *this);
    // Comes last because it loads another scene, so the notice has had its full time and is
    // already hidden by then.
    goToMenu();
}

void GameMangaer::soundtransiction() { GlobalAudioPlayer::PlaySFX("Trans"); }

}  // namespace game
